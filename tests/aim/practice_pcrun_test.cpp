// The practice through the runner binary, as a user runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/helpers/scratch_dir.h"
#include "tests/helpers/shell.h"

namespace aim_test {
namespace {

using Outcome = pc::testing::ShellOutcome;

// The arguments go into the command unquoted, so the string may hold several options or none. The
// error stream is dropped to keep the runner's own messages out of the compared text.
Outcome RunPcrun(const std::string& arguments, const std::string& script) {
  const auto script_file = pc::testing::ScratchDir() / "script.txt";
  pc::testing::WriteFile(script_file, script);
  return pc::testing::Shell(std::string(PCRUN) + " aim --script " + script_file.string() + " " +
                            arguments + " 2>/dev/null");
}

// The 4000 ms outlast the shot, whose tones take at least 900 + 900 + 300 = 2100 ms. The last line
// shows that x does not end the final wait but ESC does.
constexpr const char* kWholePractice =
    "until keywait\n"
    "key space\n"
    "wait 1\n"
    "until keywait\n"
    "type 25 words\n"
    "key enter\n"
    "wait 1\n"
    "until keywait\n"
    "key right space esc\n"
    "wait 4000\n"
    "until keywait\n"
    "key x esc\n";

TEST(Pcrun, AWholePracticeWritesTheTallyInUtf8AndEndsWith0) {
  const Outcome outcome = RunPcrun("", kWholePractice);
  EXPECT_EQ(outcome.code, 0);
  // The typed answer is echoed whole, though only its 25 is the number.
  EXPECT_EQ(outcome.out, "\n25 words\ntal\xC3\xA1latok sz\xC3\xA1ma:\n0\n");
}

TEST(Pcrun, WithoutADisplayTheProgramEndsWith1AndWritesNothing) {
  const Outcome outcome = RunPcrun("--no-display", kWholePractice);
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.out, "");
}

TEST(Pcrun, ABadAnswerEndsWith106AndTheRunTimeErrorLine) {
  const Outcome outcome =
      RunPcrun("", "until keywait\nkey space\nwait 1\nuntil keywait\ntype 12a\nkey enter\n");
  EXPECT_EQ(outcome.code, 106);
  // The text after "at " is left open.
  EXPECT_NE(outcome.out.find("\n12a\nRuntime error 106 at "), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace aim_test
