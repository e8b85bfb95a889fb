/*
 * Follows one shot by its sound and its picture. The sound is read from the speaker's record after
 * a finished shot; the picture needs the run closed inside one of the shot's 300 ms pauses, while
 * the beams or the bare crosshair are on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/parts/speaker.h"
#include "tests/aim/practice_run.h"

namespace aim_test {
namespace {

// The speaker's changes after the wipe's hum has stopped.
std::vector<pc::ToneChange> TonesAfterTheWipe(PracticeRun& run) {
  std::vector<pc::ToneChange> changes;
  bool wipe_over = false;
  for (const pc::ToneChange& change : run.machine().speaker.Record()) {
    if (wipe_over) changes.push_back(change);
    // Set after the push, so the 0 Hz that stops the hum is itself left out and a single shot
    // leaves four changes.
    if (change.hz == 0) wipe_over = true;
  }
  return changes;
}

TEST(Shot, PlaysItsThreeTonesAndTheKeyWaitIsSilent) {
  PracticeRun run(Answer("0") + Press("space") + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  EXPECT_EQ(run.tone_at_end(), 0);
  EXPECT_EQ(run.state().HitTally, 0);

  const std::vector<pc::ToneChange> tones = TonesAfterTheWipe(run);
  ASSERT_EQ(tones.size(), 4u);
  EXPECT_EQ(tones[0].hz, 1000);
  EXPECT_EQ(tones[1].hz, 2000);
  EXPECT_EQ(tones[2].hz, 1000);
  EXPECT_EQ(tones[3].hz, 0);
  constexpr int64_t kMs = 1'000'000;
  // Three pauses of 300 ms apart, plus the drawing in between.
  for (const size_t i : {1u, 2u}) {
    EXPECT_GE(tones[i].at_ns - tones[i - 1].at_ns, 900 * kMs);
    EXPECT_LT(tones[i].at_ns - tones[i - 1].at_ns, 950 * kMs);
  }
  EXPECT_GE(tones[3].at_ns - tones[2].at_ns, 300 * kMs);
}

TEST(Shot, FlashesRedBeamsFromBeyondTheBottomCornersToTheCrosshair) {
  // Press would wait for the next key look, when the shot is over; the script stops at the first
  // pause instead.
  PracticeRun beams(Answer("0") + "key space\nuntil delay 300\n" + std::string(kClose));
  ASSERT_EQ(beams.exit_code(), 0);
  // (160, 360) is halfway from (0, 480) to the centre (320, 240), and (480, 360) halfway from
  // (640, 480).
  EXPECT_EQ(beams.Pixel(160, 360), 4);
  EXPECT_EQ(beams.Pixel(480, 360), 4);
  EXPECT_EQ(beams.Pixel(320, 217), 4);

  // The 1 ms wait moves past the start of the first pause, so that the second "until" finds the
  // next one.
  PracticeRun between(Answer("0") + "key space\nuntil delay 300\nwait 1\nuntil delay 300\n" +
                      std::string(kClose));
  ASSERT_EQ(between.exit_code(), 0);
  EXPECT_EQ(between.Pixel(160, 360), 0);
  EXPECT_EQ(between.Pixel(480, 360), 0);
  EXPECT_EQ(between.Pixel(320, 217), 4);
}

}  // namespace
}  // namespace aim_test
