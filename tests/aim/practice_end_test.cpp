/*
 * Checks what ends a practice, ESC or the key press that reaches the practice length, and that the
 * wait after it gives way to ESC alone. The tally line in the transcript is the sign that the
 * practice is over: kClose also ends an unfinished practice with exit code 0, but without that
 * line.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/parts/speaker.h"
#include "tests/aim/practice_run.h"

namespace aim_test {
namespace {

// The transcript holds the program's own 8-bit characters; the runner's output has C3 A1 in place
// of each A0. A hex escape takes in all hex digits that follow it, so the literal works unsplit
// only because l and m are not hex digits.
constexpr std::string_view kTallyLine = "tal\xA0latok sz\xA0ma:\n";

bool TallyWritten(PracticeRun& run) {
  return run.transcript().find(kTallyLine) != std::string::npos;
}

// Each key gets its own Press, so the program has come back for another key before the next one is
// sent. A count of 0 gives an empty script, which the length case of 1 relies on.
std::string Presses(int count, std::string_view key) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += Press(key);
  return keys;
}

TEST(PracticeEnd, EscAsTheFirstKeyDrawsOneBoardAndWritesATallyOf0) {
  PracticeRun run(Answer("0") + EndPractice() + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  EXPECT_EQ(run.state().KeyCount, 1);
  EXPECT_EQ(run.state().HitTally, 0);
  const std::string& transcript = run.transcript();
  // The 2 is the length of "0\n": the transcript has to end with the tally line and a lone 0.
  EXPECT_EQ(transcript.substr(transcript.size() - kTallyLine.size() - 2),
            std::string(kTallyLine) + "0\n");
}

// Only ESC ends the final wait: the run reaches its time limit (exit 124) unless one comes.
struct FinalWaitCase {
  const char* keys;
  int exit_code;
};

class FinalWaitTest : public testing::TestWithParam<FinalWaitCase> {};

TEST_P(FinalWaitTest, EndsOnlyAtEsc) {
  PracticeRun run(Answer("0") + EndPractice() + Press(GetParam().keys),
                  RunOptions{.limit_ms = 30'000});
  EXPECT_EQ(run.exit_code(), GetParam().exit_code);
  EXPECT_TRUE(TallyWritten(run));
}

// Character 27 is ESC, and it ends the wait even straight after a #0.
INSTANTIATE_TEST_SUITE_P(Keys, FinalWaitTest,
                         testing::Values(FinalWaitCase{"x space enter f1 #0 #1", 124},
                                         FinalWaitCase{"x space esc", 0},
                                         FinalWaitCase{"#0 #27", 0}));

// The practice length counts the practice's own key presses from 0; the pass that reaches it ends
// the practice as ESC would.
struct LengthCase {
  const char* answer;
  int presses;
};

class PracticeLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(PracticeLengthTest, EndsThePracticeAtThatKeyPress) {
  const LengthCase& c = GetParam();
  // One press short of the length, the practice must still be running when kClose arrives. For
  // length 1 that means no press at all.
  PracticeRun short_of_it(Answer(c.answer) + Presses(c.presses - 1, "x") + std::string(kClose));
  ASSERT_EQ(short_of_it.exit_code(), 0);
  EXPECT_FALSE(TallyWritten(short_of_it));

  PracticeRun at_it(Answer(c.answer) + Presses(c.presses, "x") + std::string(kClose));
  ASSERT_EQ(at_it.exit_code(), 0);
  EXPECT_TRUE(TallyWritten(at_it));
  EXPECT_EQ(at_it.state().KeyCount, c.presses);
}

INSTANTIATE_TEST_SUITE_P(Answers, PracticeLengthTest,
                         testing::Values(LengthCase{"1", 1}, LengthCase{"3", 3},
                                         LengthCase{"0", 300}));

TEST(PracticeLength, TheLastKeyTakesNoEffectAndFiresNoShot) {
  PracticeRun run(Answer("2") + Press("right") + Press("space") + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  EXPECT_TRUE(TallyWritten(run));
  // The first press still counts as a move: 320 + 15 = 335. The second one, space, reaches the
  // length of 2 and would otherwise have fired.
  EXPECT_EQ(run.state().AimX, 335);
  // A shot starts with 1000 Hz. The record spans the whole run, so the wipe's hum must keep off
  // that pitch too.
  for (const pc::ToneChange& change : run.machine().speaker.Record()) {
    EXPECT_NE(change.hz, 1000);
  }
}

// Five presses take the count past 2 as well, so the length is not used without its sign.
TEST(PracticeLength, ANegativeLengthSetsNoLimit) {
  PracticeRun run(Answer("-2") + Presses(5, "x") + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  EXPECT_FALSE(TallyWritten(run));
  EXPECT_EQ(run.state().KeyCount, 5);
}

}  // namespace
}  // namespace aim_test
