// The speaker's record: a line a change of pitch, at the time it happened.
#include "platform/parts/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/parts/clock.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

TEST(SpeakerTest, RecordsChangesOfPitchOnly) {
  RecordingBackend backend;
  MachineConfig config;
  config.record_tones = true;
  Machine m(config, backend);
  Program p(m);
  std::vector<int64_t> at;
  // Notes the clock right after a change. The record must carry the same times, so making a sound
  // may not itself advance the clock.
  const auto mark = [&] { at.push_back(m.clock.Now()); };
  m.speaker.Sound(50);
  mark();
  p.Delay(10);
  m.speaker.Sound(50);  // the same pitch: no change
  p.Delay(10);
  m.speaker.Sound(440);
  mark();
  m.speaker.NoSound();
  mark();
  m.speaker.NoSound();
  // A pitch of 0 is silence, and the speaker is silent already, so this adds no line.
  m.speaker.Sound(0);
  const std::vector<ToneChange> expected = {{at[0], 50}, {at[1], 440}, {at[2], 0}};
  EXPECT_EQ(m.speaker.Record(), expected);
  EXPECT_EQ(backend.tones, expected);
  // Both 10 ms delays lie between the two pitches, in nanoseconds.
  EXPECT_GE(at[1] - at[0], 20'000'000);
}

// The setting governs the speaker's own record only: the backend is still told of the change and
// the current tone is kept.
TEST(SpeakerTest, NoRecordUnlessAsked) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  m.speaker.Sound(440);
  EXPECT_TRUE(m.speaker.Record().empty());
  EXPECT_EQ(backend.tones.size(), 1u);
  EXPECT_EQ(m.speaker.Tone(), 440);
}

}  // namespace
}  // namespace pc::testing
