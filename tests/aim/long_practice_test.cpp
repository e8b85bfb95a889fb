// A long practice of F5 and F2 presses: the colour number runs past 15 and wraps at the 16-bit
// bounds, the horizontal radius goes below 0 and wraps too. Nothing may crash, and the screen holds
// only colour numbers 0 to 15.
#include <gtest/gtest.h>

#include <string>

#include "platform/parts/video.h"
#include "tests/aim/practice_run.h"

namespace aim_test {
namespace {

TEST(LongPractice, ColoursAndRadiiPastTheirRangesDrawOnlyColours0To15) {
  constexpr int kColourPresses = 33'000;
  constexpr int kNarrowPresses = 30;
  constexpr int kFlattenPresses = 25;
  std::string keys = "key";
  for (int i = 0; i < kColourPresses; ++i) keys += " f5";
  for (int i = 0; i < kNarrowPresses; ++i) keys += " f2";
  for (int i = 0; i < kFlattenPresses; ++i) keys += " f4";
  PracticeRun run(
      Answer("-1") + keys + "\nwait 1\nuntil keywait\n" + Press("x") + std::string(kClose),
      RunOptions{.limit_ms = 3'000'000});
  ASSERT_EQ(run.exit_code(), 0);
  const aim::PracticeState& p = run.state();
  EXPECT_EQ(p.KeyCount,
            static_cast<int16_t>(kColourPresses + kNarrowPresses + kFlattenPresses + 1));
  EXPECT_EQ(p.AimColour, static_cast<int16_t>(9 + kColourPresses));
  EXPECT_LT(p.AimColour, 0);
  EXPECT_EQ(p.AimRadiusX, 40 - 5 * kNarrowPresses);
  EXPECT_EQ(p.AimRadiusY, 20 - kFlattenPresses);
  for (const uint8_t colour : run.machine().video.pixels) ASSERT_LE(colour, 15);
  // The last board was drawn in the colour number's low 4 bits.
  EXPECT_EQ(run.Pixel(320, 240), static_cast<uint16_t>(p.AimColour) & 15);
}

}  // namespace
}  // namespace aim_test
