#include "platform/hosts/window/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/helpers/scratch_dir.h"

namespace pc::window {
namespace {

using pc::testing::ReadFile;
using pc::testing::ScratchDir;
using pc::testing::WriteFile;

TEST(SettingsFile, WhatIsWrittenReadsBackAndHandEditsCount) {
  const auto file = ScratchDir() / "settings.ini";
  WindowChoices choices;
  choices.scale = 3;
  choices.scaling = host::Scaling::Fit;
  choices.volume = 40;
  choices.mute = choices.pause_unfocused = true;
  WriteFile(file, SettingsText(choices));
  const SettingsRead read = ReadSettings(file);
  EXPECT_EQ(read.error, "");
  const WindowChoices back = read.choices.Over({});
  EXPECT_EQ(SettingsText(back), SettingsText(choices));

  WriteFile(file, "# mine\n\n[window]\n  volume=7 \r\nscaling = auto\n");
  const SettingsRead edited = ReadSettings(file);
  EXPECT_EQ(edited.error, "");
  EXPECT_EQ(edited.choices.volume, 7);
  EXPECT_FALSE(edited.choices.scaling || edited.choices.mute || edited.choices.scale);
  EXPECT_EQ(ReadSettings(file.parent_path() / "none.ini").error, "");  // none yet: no fault
}

// A bad line is named and changes nothing; the lines around it count.
TEST(SettingsFile, ABadLineIsNamedAndSkippedAndTheRestCount) {
  const struct {
    const char* text;
    const char* skipped;  // what is said of the bad line
  } cases[] = {
      {"mute = yes\nscale = 9\n", "line 2: scale"},
      {"mute = yes\nvolume = loud\n", "line 2: volume"},
      {"colour = red\nmute = yes\n", "line 1: no setting"},
      {"fullscreen\nmute = yes\n", "line 1: not a line"},
      {"mute = maybe\nmute = yes\n", "line 1: mute is yes or no"},
      {"[window]\nmute = yes\nscaling = stretch\n", "line 3: scaling"},
  };
  for (const auto& c : cases) {
    const SettingsRead read = ParseSettings(c.text);
    EXPECT_EQ(read.error, "") << c.text;
    ASSERT_EQ(read.skipped.size(), 1u) << c.text;
    EXPECT_TRUE(read.skipped[0].starts_with(c.skipped)) << c.text << ": " << read.skipped[0];
    EXPECT_EQ(read.choices.mute, true) << c.text;
    EXPECT_FALSE(read.choices.scale || read.choices.volume || read.choices.scaling) << c.text;
  }
  // A bad value after a good one leaves the good one; another program's section is not read.
  const SettingsRead read = ParseSettings("scale = 2\nscale = 12\n[other]\nvolume = 5\n");
  EXPECT_EQ(read.choices.scale, 2);
  EXPECT_FALSE(read.choices.volume);

  const auto dir = ScratchDir();
  WriteFile(dir / "long.ini", std::string(100'000, 'x'));
  EXPECT_EQ(ReadSettings(dir / "long.ini").error, "too long for a settings file");
  std::filesystem::create_directory(dir / "folder.ini");
  EXPECT_EQ(ReadSettings(dir / "folder.ini").error, "it cannot be read");
}

// Written again, a hand-edited file keeps every line the program does not know where it was; the
// settings' lines take their values, and those it lacks join the window's part.
TEST(SettingsFile, WritingKeepsTheLinesItDoesNotKnow) {
  const auto file = ScratchDir() / "settings.ini";
  const std::string mine =
      "; my own notes\n"
      "[window]\n"
      "volume = loud\n"
      "colour = red\n"
      "mute = no\r\n"
      "\n"
      "[gamepad]\n"
      "scale = 5\n";
  WriteFile(file, mine);
  const SettingsRead read = ReadSettings(file);
  ASSERT_EQ(read.error, "");
  SettingsKeeper keeper(file, read.choices.Over({}), true, "test", read.lines);
  keeper.Keep([](WindowChoices& c) { c.mute = true; });
  EXPECT_EQ(ReadFile(file),
            "; my own notes\n"
            "[window]\n"
            "volume = 100\n"
            "colour = red\n"
            "mute = yes\n"
            "scale = auto\n"
            "scaling = auto\n"
            "fullscreen = no\n"
            "pause_unfocused = no\n"
            "\n"
            "[gamepad]\n"
            "scale = 5\n");
  // Read back, it gives the same text for the same choices.
  const SettingsRead again = ReadSettings(file);
  EXPECT_EQ(SettingsText(again.choices.Over({}), again.lines), ReadFile(file));
  // With no part of its own, the window's is added at the end.
  EXPECT_EQ(SettingsText({}, ParseSettings("[gamepad]\nbutton = 1\n").lines),
            "[gamepad]\nbutton = 1\n[window]\nscale = auto\nscaling = auto\nvolume = 100\n"
            "mute = no\nfullscreen = no\npause_unfocused = no\n");
}

// The keeper writes at a change, creating its folder, and never writes over a file it could not
// read.
TEST(SettingsFile, TheKeeperWritesChangesAndLeavesABadFileAlone) {
  const auto dir = ScratchDir();
  const auto file = dir / "zuvmeko" / "settings.ini";
  SettingsKeeper keeper(file, {}, true, "test");
  keeper.Keep([](WindowChoices&) {});
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing chosen: no file
  keeper.Keep([](WindowChoices& c) { c.mute = true; });
  EXPECT_EQ(ReadSettings(file).choices.mute, true);

  WriteFile(dir / "bad.ini", "volume = loud\n");
  SettingsKeeper bad(dir / "bad.ini", {}, false, "test");
  bad.Keep([](WindowChoices& c) { c.mute = true; });
  EXPECT_EQ(ReadFile(dir / "bad.ini"), "volume = loud\n");
}

}  // namespace
}  // namespace pc::window
