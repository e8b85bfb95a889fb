// The runner's script language.
#include "platform/script/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/script/script_commands.h"
#include "tests/helpers/manual_text.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::script {
namespace {

using Kind = Command::Kind;

// Parses one line and gives the codes of its single command. A failed parse or another count of
// commands gives an empty list, which then fails the caller's comparison too. The checks are
// EXPECT because gtest's ASSERT macros need a function that returns void.
std::vector<uint8_t> KeysOf(const std::string& line) {
  std::string error;
  const auto script = ParseScript(line, error);
  EXPECT_TRUE(script.has_value()) << line << ": " << error;
  // Stops here before an empty optional or a missing first command is read below.
  if (!script || script->commands.size() != 1) return {};
  // A type line has to come out as Kind::Key as well: its text is turned into the same list of
  // codes that a key line gives.
  EXPECT_EQ(script->commands[0].kind, Kind::Key);
  return script->commands[0].codes;
}

// One script line and the bytes it stands for. An extended key takes two bytes, a 0 and then its
// scan code, so "up" is 0, 72.
struct KeyCase {
  const char* line;
  std::vector<uint8_t> codes;
};

class KeyNamesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNamesTest, GiveTheirCodes) {
  EXPECT_EQ(KeysOf(GetParam().line), GetParam().codes);
}

// Names are read in either case ("ESC" is 27), but a single character keeps its own: n and N
// differ. "#77" is a decimal code, while a # standing alone starts a comment. On a type line the #
// is text, and just the one space after the verb is dropped, so the second space of "type  25" is
// typed. Characters beyond ASCII become code page 437 bytes, as é becomes 0x82.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNamesTest,
    ::testing::Values(
        KeyCase{"key n N 3 ;", {'n', 'N', '3', ';'}},
        KeyCase{"key esc enter space backspace tab", {27, 13, 32, 8, 9}},
        KeyCase{"key up down left right", {0, 72, 0, 80, 0, 75, 0, 77}},
        KeyCase{"key home end pgup pgdn ins del", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
        KeyCase{"key f1 f6 f10", {0, 59, 0, 64, 0, 68}},
        KeyCase{"key alt+a alt+d alt+q alt+z alt+m", {0, 30, 0, 32, 0, 16, 0, 44, 0, 50}},
        KeyCase{"key #77 #0 #255 #35", {77, 0, 255, 35}},
        KeyCase{"key é ü ö # a comment", {0x82, 0x81, 0x94}}, KeyCase{"key ESC Enter", {27, 13}},
        KeyCase{"type Hello, world", {'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd'}},
        KeyCase{"type  25 # not a comment",
                {' ', '2', '5', ' ', '#', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'c', 'o', 'm', 'm',
                 'e', 'n', 't'}},
        KeyCase{"type Egér", {'E', 'g', 0x82, 'r'}}));

TEST(ScriptTest, EveryKindOfLine) {
  // Thirteen lines, of which the clock, the comment and the blank line give no command, so ten
  // remain. The last line ends in \r\n to show that a carriage return before the newline does not
  // spoil the verb.
  const std::string text =
      "clock 08:15:00.00\n"
      "# a comment\n"
      "\n"
      "wait 250\n"
      "  wait 12.345678   # to the nanosecond\n"
      "until delay 1000\n"
      "until keywait\n"
      "key a up\n"
      "type 42\n"
      "mouse 700 -3\n"
      "buttons 3\n"
      "shot out/screen.png\n"
      "close\r\n";
  std::string error;
  const auto script = ParseScript(text, error);
  ASSERT_TRUE(script.has_value()) << error;
  ASSERT_TRUE(script->clock.has_value());
  // The clock is kept beside the commands, not among them. The outer parentheses are needed
  // because the preprocessor would split the macro's arguments at the commas inside the braces.
  EXPECT_EQ(*script->clock, (TimeOfDay{8, 15, 0, 0}));
  const auto& c = script->commands;
  // ASSERT, since the lines below index up to c[9].
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_EQ(c[0].ns, 250'000'000);
  EXPECT_EQ(c[0].line, 4);
  // Six decimals of a millisecond reach down to one nanosecond: 12.345678 ms is exactly 12,345,678
  // ns.
  EXPECT_EQ(c[1].ns, 12'345'678);
  EXPECT_EQ(c[2].kind, Kind::UntilDelay);
  EXPECT_EQ(c[2].ms, 1000u);
  EXPECT_EQ(c[3].kind, Kind::UntilKeyWait);
  EXPECT_EQ(c[4].codes, (std::vector<uint8_t>{'a', 0, 72}));
  EXPECT_EQ(c[5].codes, (std::vector<uint8_t>{'4', '2'}));
  EXPECT_EQ(c[6].kind, Kind::Mouse);
  EXPECT_EQ(c[6].x, 700);
  EXPECT_EQ(c[6].y, -3);
  EXPECT_EQ(c[7].kind, Kind::Buttons);
  EXPECT_EQ(c[7].buttons, 3);
  EXPECT_EQ(c[8].kind, Kind::Shot);
  EXPECT_EQ(c[8].file, "out/screen.png");
  EXPECT_EQ(c[9].kind, Kind::Close);
  EXPECT_EQ(c[9].line, 13);
}

// A text of comments and blanks is a valid script with no commands, which differs from the empty
// optional that reports an error.
TEST(ScriptTest, EmptyScript) {
  std::string error;
  const auto script = ParseScript("# nothing\n\n   \n", error);
  ASSERT_TRUE(script.has_value());
  EXPECT_TRUE(script->commands.empty());
  EXPECT_FALSE(script->clock.has_value());
}

// A whole script text, which may span several lines, and the exact message it must give.
struct BadCase {
  const char* text;
  const char* error;
};

class BadLineTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLineTest, IsRefusedWithItsLineNumber) {
  std::string error;
  EXPECT_FALSE(ParseScript(GetParam().text, error).has_value());
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    ::testing::Values(
        BadCase{"jump 3", "line 1: unknown command jump"},
        BadCase{"wait 1\n\n# c\nwiat 2", "line 4: unknown command wiat"},
        BadCase{"wait", "line 1: usage: wait MS"},
        BadCase{"wait x",
                "line 1: wait: not a number of milliseconds from 0 to 999999999 with at most 6 "
                "decimals: x"},
        BadCase{"wait -1",
                "line 1: wait: not a number of milliseconds from 0 to 999999999 with at most 6 "
                "decimals: -1"},
        BadCase{"wait 1.1234567",
                "line 1: wait: not a number of milliseconds from 0 to 999999999 with at most 6 "
                "decimals: 1.1234567"},
        BadCase{"wait 9223372036854",
                "line 1: wait: not a number of milliseconds from 0 to 999999999 with at most 6 "
                "decimals: 9223372036854"},
        BadCase{"wait 1000000000",
                "line 1: wait: not a number of milliseconds from 0 to 999999999 with at most 6 "
                "decimals: 1000000000"},
        BadCase{"wait 1e308",
                "line 1: wait: not a number of milliseconds from 0 to 999999999 with at most 6 "
                "decimals: 1e308"},
        BadCase{"wait 1 2", "line 1: usage: wait MS"},
        BadCase{"until", "line 1: usage: until delay MS, or until keywait"},
        BadCase{"until delay", "line 1: usage: until delay MS, or until keywait"},
        BadCase{"until delay 70000",
                "line 1: until delay: not a number of milliseconds 0..65535: 70000"},
        BadCase{"until key", "line 1: usage: until delay MS, or until keywait"},
        BadCase{"key", "line 1: usage: key NAME..."},
        BadCase{"key a\nkey f11", "line 2: key: unknown key f11"},
        BadCase{"key #256", "line 1: key: unknown key #256"},
        BadCase{"key #7a", "line 1: key: unknown key #7a"},
        BadCase{"key # esc", "line 1: usage: key NAME..."},
        BadCase{"key alt+1", "line 1: key: unknown key alt+1"},
        BadCase{"key ab", "line 1: key: unknown key ab"},
        BadCase{"key €", "line 1: key: unknown key €"},
        BadCase{"type", "line 1: type needs a text"}, BadCase{"type ", "line 1: type needs a text"},
        BadCase{"type \xFF", "line 1: type: the text is not UTF-8"},
        BadCase{"type €", "line 1: type: a character that code page 437 does not have"},
        BadCase{"mouse 1", "line 1: usage: mouse X Y"},
        BadCase{"mouse 1 y", "line 1: mouse: X and Y must be whole numbers from -32768 to 32767"},
        BadCase{"mouse 32768 0",
                "line 1: mouse: X and Y must be whole numbers from -32768 to 32767"},
        BadCase{"mouse -99999 0",
                "line 1: mouse: X and Y must be whole numbers from -32768 to 32767"},
        BadCase{"mouse 0 -32769",
                "line 1: mouse: X and Y must be whole numbers from -32768 to 32767"},
        BadCase{"buttons 4", "line 1: buttons: B must be 0, 1, 2 or 3"},
        BadCase{"buttons", "line 1: usage: buttons B"}, BadCase{"shot", "line 1: usage: shot FILE"},
        BadCase{"close now", "line 1: usage: close"},
        BadCase{"shot a b.png", "line 1: usage: shot FILE"},
        BadCase{"shot \"a b.png", "line 1: usage: shot FILE"},
        BadCase{"shot \"\"", "line 1: usage: shot FILE"},
        BadCase{"shot \"a\" b", "line 1: usage: shot FILE"},
        BadCase{"key \x1b[2J", "line 1: key: unknown key \\x1B[2J"},
        BadCase{"\x9b\x32J", "line 1: unknown command \\x9B2J"},
        BadCase{"wait 1\nclock 12:00:00.00", "line 2: clock may only be the first command"},
        BadCase{"clock 12:00:00.00\nclock 12:00:00.00",
                "line 2: clock may only be the first command"},
        BadCase{"clock 24:00:00.00", "line 1: clock: not a time of day HH:MM:SS.CC: 24:00:00.00"},
        BadCase{"clock", "line 1: usage: clock HH:MM:SS.CC"}));

// The pair holds the plain file name first and then the word that stands for it in a script.
class FileWordTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// A name as the replay writer puts it on a shot line, and the name the parser reads back.
TEST_P(FileWordTest, IsQuotedWhereNeededAndReadBack) {
  const auto& [name, word] = GetParam();
  EXPECT_EQ(ScriptFileWord(name), word);
  std::string error;
  // The comment after the word shows that reading stops at the closing quote, and that a # inside
  // quotes, as in "a#b", belongs to the name.
  const auto script = ParseScript(std::string("shot ") + word + "  # a comment", error);
  ASSERT_TRUE(script.has_value()) << error;
  ASSERT_EQ(script->commands.size(), 1u);
  EXPECT_EQ(script->commands[0].file, name);
}

INSTANTIATE_TEST_SUITE_P(Names, FileWordTest,
                         ::testing::Values(std::pair{"hunt-001.png", "hunt-001.png"},
                                           std::pair{"a b.png", "\"a b.png\""},
                                           std::pair{"tab\there", "\"tab\there\""},
                                           std::pair{"#1.png", "\"#1.png\""},
                                           std::pair{"cr\r", "\"cr\r\""},
                                           std::pair{"a#b", "\"a#b\""},
                                           std::pair{"say \"hi\".png", "\"say \\\"hi\\\".png\""},
                                           std::pair{"\"q", "\"\\\"q\""},
                                           std::pair{"C:\\shots\\a.png", "C:\\shots\\a.png"},
                                           std::pair{"C:\\my shots\\", "\"C:\\\\my shots\\\\\""}));

// An empty time means that the text must be refused.
struct ClockCase {
  const char* text;
  std::optional<TimeOfDay> time;
};

class ParseClockTest : public ::testing::TestWithParam<ClockCase> {};

// Comparing optionals covers both outcomes: two empty ones are equal, and an empty one differs
// from any time.
TEST_P(ParseClockTest, ReadsHoursToHundredths) {
  EXPECT_EQ(ParseClock(GetParam().text), GetParam().time);
}

// The hour may have one digit, but the hundredths need two, so "12:00:00.0" is refused. Minutes
// and seconds stop at 59, and a sign is no part of a number here.
INSTANTIATE_TEST_SUITE_P(
    Times, ParseClockTest,
    ::testing::Values(ClockCase{"12:00:30.00", TimeOfDay{12, 0, 30, 0}},
                      ClockCase{"23:59:59.99", TimeOfDay{23, 59, 59, 99}},
                      ClockCase{"8:05:00.50", TimeOfDay{8, 5, 0, 50}},
                      ClockCase{"00:00:00.00", TimeOfDay{0, 0, 0, 0}},
                      ClockCase{"12:60:00.00", std::nullopt},
                      ClockCase{"12:00:60.00", std::nullopt}, ClockCase{"12:00:00", std::nullopt},
                      ClockCase{"12:00:00.0", std::nullopt}, ClockCase{"12-00-00.00", std::nullopt},
                      ClockCase{"", std::nullopt}, ClockCase{"+1:00:00.00", std::nullopt}));

// Every command the table declares is documented where a player looks: in pcrun(1), as its manual
// writes a usage (".BI wait \" MS\"", read as roff reads it), and in the README's table
// ("`wait MS`").
TEST(ScriptCommands, EveryCommandIsInTheManualAndTheReadme) {
  std::string manual;
  for (const std::string& line : pc::testing::ManualFontLines(
           pc::testing::ReadFile(std::string(SOURCE_DIR) + "/dist/pcrun.1"))) {
    manual += "[" + line + "]";
  }
  const std::string readme = pc::testing::ReadFile(std::string(SOURCE_DIR) + "/README.md");
  for (const ScriptCommand& c : kScriptCommands) {
    std::string usage(c.usage);
    EXPECT_NE(manual.find("[" + usage + "]"), std::string::npos) << usage << " in pcrun(1)";
    if (usage.ends_with("...")) usage.replace(usage.size() - 3, 3, "\u2026");
    EXPECT_NE(readme.find("`" + usage + "`"), std::string::npos) << usage << " in the README";
  }
}

// The documentation checks read a manual as roff sets it, so that its escapes are no mismatch.
TEST(ScriptCommands, TheManualIsReadAsRoffSetsIt) {
  for (const auto& [line, text] :
       {std::pair{".BI mouse\\-rel \" DX DY\"", "mouse-rel DX DY"},
        std::pair{".BR F8 \" or \" Pause", "F8 or Pause"},
        std::pair{".B pcrun \\-\\-help", "pcrun --help"},
        std::pair{".I \\&.txt \\fBfile\\fR", ".txt file"}, std::pair{"C:\\ehunt", "C:\\hunt"}}) {
    EXPECT_EQ(pc::testing::RoffText(line), text) << line;
  }
}

// The parser and --help agree with the table: each verb's usage is what a bad line of it is told.
TEST(ScriptCommands, ABadLineIsToldItsUsageFromTheTable) {
  for (const ScriptCommand& c : kScriptCommands) {
    if (c.verb == "type") continue;  // takes the rest of its line: only an empty one is bad
    std::string error;
    // Too many words for any, and none for a key, whose words may be any characters.
    const std::string line = std::string(c.verb) + (c.verb == "key" ? "" : " 1 2 3 4");
    EXPECT_FALSE(ParseScript(line, error).has_value()) << line;
    EXPECT_EQ(error, "line 1: " + UsageOf(c.verb)) << line;
    // The help must show the usage indented by two spaces and followed by a space.
    EXPECT_NE(ScriptCommandsHelp().find("  " + std::string(c.usage) + " "), std::string::npos);
  }
}

}  // namespace
}  // namespace pc::script
