/*
 * Plays scripted keys into the practice program up to its length question and compares the
 * variables, screen and console it ends with. Scripts that expect the practice to go on stop the
 * program with kClose and demand exit code 0 before they look at state(), which is filled only as
 * the program ends. Bad answers and a missing display end the program without kClose.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/aim/practice_run.h"

namespace aim_test {
namespace {

struct AnswerCase {
  const char* typed;
  int16_t practice_length;
};

class AnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerTest, GivesThePracticeLength) {
  PracticeRun run(Answer(GetParam().typed) + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  EXPECT_EQ(run.state().PracticeLength, GetParam().practice_length);
  // The radii stay at 40 and 20 whatever the answer.
  EXPECT_EQ(run.state().AimRadiusX, 40);
  EXPECT_EQ(run.state().AimRadiusY, 20);
}

// $1F is hexadecimal: 1 * 16 + 15 = 31. 65536 is 2^16, whose low 16 bits are 0, so it comes out as
// 300 just as 0 does.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerTest,
                         testing::Values(AnswerCase{"0", 300}, AnswerCase{"25 words", 25},
                                         AnswerCase{"$1F", 31}, AnswerCase{"-5", -5},
                                         AnswerCase{"65536", 300}, AnswerCase{"  12", 12},
                                         AnswerCase{"+7 $", 7},
                                         // Only the first 32 characters are the number: 0.
                                         AnswerCase{"000000000000000000000000000000003", 300}));

class BadAnswerTest : public testing::TestWithParam<const char*> {};

TEST_P(BadAnswerTest, StopsWithRunTimeError106) {
  PracticeRun run(Answer(GetParam()));
  EXPECT_EQ(run.exit_code(), 106);
  EXPECT_NE(run.transcript().find("Runtime error 106 at "), std::string::npos) << run.transcript();
}

// A letter straight after the digits spoils the number, while the space in "25 words" above ends
// it. A lone $ or - has no digit to read.
INSTANTIATE_TEST_SUITE_P(Answers, BadAnswerTest, testing::Values("abc", "12a", "$", "-"));

TEST(LengthQuestion, AnEmptyLineKeepsTheQuestionWaiting) {
  PracticeRun run("until keywait\n" + Press("space") + Press("enter") + Press("enter") +
                  "type 9\n" + Press("enter") + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  EXPECT_EQ(run.state().PracticeLength, 9);
}

TEST(LengthQuestion, StandsAloneInTheTopLeftCornerAfterTheWipe) {
  PracticeRun run("until keywait\n" + Press("space") + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  int lit_in_corner = 0;
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      const uint8_t colour = run.Pixel(x, y);
      if (colour == 0) continue;
      // The corner is 288 by 16 pixels. ASSERT stops at the first stray pixel, where EXPECT could
      // report thousands.
      ASSERT_TRUE(y < 16 && x < 18 * 16) << "lit at " << x << "," << y;
      EXPECT_EQ(colour, 15);
      ++lit_in_corner;
    }
  }
  // A blank screen would pass the loop above without a single check.
  EXPECT_GT(lit_in_corner, 0);
  EXPECT_EQ(run.tone_at_end(), 0);
}

// Other keys at the logo are dropped; Alt+D is space's scan code and ends the wait. Keys typed
// during the wipe wait and become the answer.
TEST(Logo, TakesOnlySpaceAndKeysTypedDuringTheWipeAnswerTheQuestion) {
  // The Alt+D line leaves out Press's wait for the next key look, so 42 is typed 500 ms later,
  // while the wipe still runs.
  PracticeRun run("until keywait\n" + Press("x 4 enter") + "key alt+d\nwait 500\ntype 42\n" +
                  Press("enter") + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  EXPECT_EQ(run.state().WaitKey, 32);
  EXPECT_EQ(run.state().PracticeLength, 42);
  EXPECT_EQ(run.state().AimX, 320);
  EXPECT_EQ(run.state().AimY, 240);
  EXPECT_EQ(run.state().AimColour, 9);
}

TEST(Logo, WithoutADisplayTheProgramEndsWithExitCode1AndNoWord) {
  PracticeRun run("", RunOptions{.display = false});
  EXPECT_EQ(run.exit_code(), 1);
  EXPECT_EQ(run.transcript(), "");
}

}  // namespace
}  // namespace aim_test
