// The console's number reader: the token rule on its own, and typed lines read from the keyboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/parts/console.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

struct TokenCase {
  const char* token;
  std::optional<int16_t> value;  // nullopt: not a number
};

class ParseIntegerTest : public ::testing::TestWithParam<TokenCase> {};

// The value is compared only for accepted tokens, so nothing is checked about what a refused token
// leaves in it. The assertion on the outcome comes first, which keeps the optional from being read
// when it is empty.
TEST_P(ParseIntegerTest, ReadsTheTokenOrRefusesIt) {
  int16_t value = 12345;
  const bool ok = ParseInteger(GetParam().token, value);
  ASSERT_EQ(ok, GetParam().value.has_value());
  if (ok) {
    EXPECT_EQ(value, *GetParam().value);
  }
}

// A token is at most one sign, then an optional $, then at least one digit, with nothing after.
// Decimal numbers must fit a signed 32-bit integer, and the result is its low 16 bits read as
// signed: 65536 gives 0, 32768 gives -32768, and 2147483647, which is $7FFFFFFF, gives -1. Hex may
// fill all 32 bits, so $FFFF0005 gives 5, while $100000000 needs a 33rd bit and is refused.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ParseIntegerTest,
    ::testing::Values(TokenCase{"0", 0}, TokenCase{"25", 25}, TokenCase{"$1F", 31},
                      TokenCase{"$1f", 31}, TokenCase{"-5", -5}, TokenCase{"+7", 7},
                      TokenCase{"65536", 0}, TokenCase{"32768", -32768}, TokenCase{"65535", -1},
                      TokenCase{"2147483647", -1}, TokenCase{"-2147483648", 0},
                      TokenCase{"$ffffffff", -1}, TokenCase{"$FFFF0005", 5}, TokenCase{"-$10", -16},
                      TokenCase{"007", 7}, TokenCase{"2147483648", std::nullopt},
                      TokenCase{"-2147483649", std::nullopt}, TokenCase{"$100000000", std::nullopt},
                      TokenCase{"", std::nullopt}, TokenCase{"+", std::nullopt},
                      TokenCase{"-", std::nullopt}, TokenCase{"$", std::nullopt},
                      TokenCase{"abc", std::nullopt}, TokenCase{"12a", std::nullopt},
                      TokenCase{"1$", std::nullopt}, TokenCase{"$1g", std::nullopt},
                      TokenCase{"--1", std::nullopt}, TokenCase{"+-1", std::nullopt},
                      TokenCase{"1.5", std::nullopt}, TokenCase{"0x10", std::nullopt}));

struct TypedCase {
  const char* name;
  const char* script;           // what is typed
  std::vector<int16_t> values;  // what the reads give, in order
  int exit_code;                // 0: all reads succeeded
};

class ReadIntegerTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(ReadIntegerTest, TakesNumbersFromTypedLines) {
  const TypedCase& c = GetParam();
  ScriptedRun run(c.script);
  std::vector<int16_t> read;
  const int code = run.Run([&](Program& p) {
    // When a stop is expected, one read more than there are values is made. For 7 x the first read
    // gives 7 and the second ends the program before its push_back, so the list still equals the
    // expected one.
    for (size_t i = 0; i < (c.exit_code == 0 ? c.values.size() : c.values.size() + 1); ++i) {
      read.push_back(p.ReadInteger());
    }
  });
  EXPECT_EQ(code, c.exit_code);
  EXPECT_EQ(read, c.values);
  if (c.exit_code == 106) {
    const std::string& t = run.machine().console.Transcript();
    // The address in the message carries the exit code in hex: 106 is 6A.
    EXPECT_TRUE(t.ends_with("Runtime error 106 at 0000:006A.\n")) << t;
  }
}

// A line is edited until enter, then numbers are taken from it one blank-separated run at a time.
// What is left serves the next read, so 3 4 feeds two reads from one line, and the word after 25
// does no harm unless it is read too. Blank lines are passed over. The editing cases check that
// backspace and escape change what is parsed: 19, backspace, 2 gives 12, and 99, escape, 5 gives
// 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadIntegerTest,
    ::testing::Values(
        TypedCase{"Zero", "type 0\nkey enter", {0}, 0},
        TypedCase{"RestOfTheLineStaysUnread", "type 25 words\nkey enter", {25}, 0},
        TypedCase{"RestIsReadNext", "type 3 4\nkey enter", {3, 4}, 0},
        TypedCase{"Hex", "type $1F\nkey enter", {31}, 0},
        TypedCase{"LeadingBlanksAndTabs", "type    \t -5\nkey enter", {-5}, 0},
        TypedCase{
            "EmptyLinesBefore", "key enter enter\ntype   \nkey enter\ntype 9\nkey enter", {9}, 0},
        TypedCase{"NumberOnTheNextLine", "type 1\nkey enter\ntype 2\nkey enter", {1, 2}, 0},
        TypedCase{"BackspaceEdits", "type 19\nkey backspace 2 enter", {12}, 0},
        TypedCase{"BackspaceOnAnEmptyLine", "key backspace backspace 8 enter", {8}, 0},
        TypedCase{"EscapeClearsTheLine", "type 99\nkey esc 5 enter", {5}, 0},
        TypedCase{"ExtendedKeysAreDropped", "key 1 up left f1 2 enter", {12}, 0},
        TypedCase{"LongestToken", "type 00000000000000000000000000000012\nkey enter", {12}, 0},
        // The number is the run's first 32 characters; the rest stays for the next read.
        TypedCase{"LongRunCutAt32", "type 000000000000000000000000000000003\nkey enter", {0, 3}, 0},
        TypedCase{"Letters", "type abc\nkey enter", {}, 106},
        TypedCase{"DigitsThenALetter", "type 12a\nkey enter", {}, 106},
        TypedCase{"TooLarge", "type 2147483648\nkey enter", {}, 106},
        TypedCase{"BadSecondNumber", "type 7 x\nkey enter", {7}, 106}),
    [](const auto& test) { return std::string(test.param.name); });

// An empty line is not a bad number: the reader asks for another line instead of stopping with
// 106, until the session's limit ends the program with 124.
TEST(ReadIntegerTest, KeepsWaitingWithoutANumber) {
  ScriptedRun run("key enter enter", 500);
  const int code = run.Run([](Program& p) { p.ReadInteger(); });
  EXPECT_EQ(code, 124);
  EXPECT_TRUE(run.session.LimitReached());
}

TEST(ReadIntegerTest, EchoesTheTypedLine) {
  ScriptedRun run("type 4x\nkey backspace 2 enter");
  run.Run([](Program& p) { EXPECT_EQ(p.ReadInteger(), 42); });
  // Backspace is echoed as back, blank, back, which wipes the x from its cell. The 2 then lands in
  // that same cell, as the screen checks below confirm.
  EXPECT_EQ(run.machine().console.Transcript(), "4x\b \b2\n");
  const auto& screen = run.machine().console.TextScreen();
  EXPECT_EQ(screen[0].ch, '4');
  EXPECT_EQ(screen[1].ch, '2');
  EXPECT_EQ(screen[2].ch, ' ');
  EXPECT_EQ(run.machine().console.CursorRow(), 1);
}

TEST(ReadIntegerTest, LinesStopAtTheLongestLine) {
  std::string script = "type ";
  script += std::string(130, '1');
  script += "\nkey backspace 5 enter";
  ScriptedRun run(script);
  // 127 ones are kept; the last of them is taken back and a 5 typed: 32 ones are too large.
  EXPECT_EQ(run.Run([](Program& p) { p.ReadInteger(); }), 106);
  // Of the 130 ones typed, the last three are neither kept nor echoed. Character 128 of the
  // transcript is therefore already the backspace; a longer line would show another 1 there.
  const std::string& t = run.machine().console.Transcript();
  EXPECT_EQ(t.substr(0, 128), std::string(127, '1') + "\b");
}

}  // namespace
}  // namespace pc::testing
