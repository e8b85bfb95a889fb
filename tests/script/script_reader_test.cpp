// Scripts read from files as editors save them: UTF-8 with or without a byte-order mark, UTF-16
// with one, under any name.
#include "platform/script/script_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/path_text.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::script {
namespace {

using pc::testing::ScratchDir;
using pc::testing::WriteFile;

// The script's text as UTF-16 bytes after its mark, in either byte order.
std::string Utf16(const std::u16string& text, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

struct Played {
  std::string error;
  std::optional<TimeOfDay> clock;
  std::vector<Command> commands;
};

Played Play(const std::string& bytes, const std::string& name = "script.txt") {
  const std::string file = os::TextOf(ScratchDir() / os::PathOf(name));
  WriteFile(os::PathOf(file), bytes);
  Played played;
  const auto reader = ScriptReader::Open(file, played.error);
  if (!reader) return played;
  played.clock = reader->clock();
  try {
    while (auto command = reader->Next()) played.commands.push_back(*command);
  } catch (const ScriptError& bad) {
    played.error = bad.what();
  }
  return played;
}

TEST(ScriptReader, ReadsUtf8WithOrWithoutAMarkAndUtf16WithOne) {
  const std::u16string text =
      u"clock 10:00:00.00\r\nshot \"\u0150 k\u00e9p \U0001D538.png\"\r\nwait 5\r\n";
  const std::string utf8 =
      "clock 10:00:00.00\r\nshot \"\xC5\x90 k\xC3\xA9p \xF0\x9D\x94\xB8.png\"\r\nwait 5\r\n";
  for (const std::string& bytes :
       {utf8, "\xEF\xBB\xBF" + utf8, Utf16(text, true), Utf16(text, false)}) {
    const Played played = Play(bytes, "Zo\xC3\xAB szkript \xCE\xA9.txt");
    ASSERT_EQ(played.error, "") << bytes;
    EXPECT_EQ(played.clock, (TimeOfDay{10, 0, 0, 0}));
    ASSERT_EQ(played.commands.size(), 2u);
    EXPECT_EQ(played.commands[0].file, "\xC5\x90 k\xC3\xA9p \xF0\x9D\x94\xB8.png");
    EXPECT_EQ(played.commands[1].ms, 5u);
  }
}

// A mark's first byte alone is text; a surrogate without its pair stands for U+FFFD; half a
// character at the end is refused in one line.
TEST(ScriptReader, WhatIsNoMarkOrNoCharacter) {
  EXPECT_NE(Play("\xEFwait 5\n").error.find("line 1: unknown command"), std::string::npos);
  const Played lone = Play(Utf16(u"shot a", true).insert(12, "\x00\xD8", 2));
  ASSERT_EQ(lone.commands.size(), 1u) << lone.error;
  EXPECT_EQ(lone.commands[0].file,
            "\xEF\xBF\xBD"
            "a");
  const std::string half = Play(Utf16(u"wait 5\nwait 6\n", true) + "w").error;
  EXPECT_NE(half.find("line 3: the UTF-16 text ends in half a character"), std::string::npos)
      << half;
  EXPECT_EQ(half.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace pc::script
