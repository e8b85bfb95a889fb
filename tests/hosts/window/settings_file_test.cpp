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

TEST(SettingsFile, ABadFileIsNamedByItsLineAndUsesNothing) {
  const auto dir = ScratchDir();
  const struct {
    const char* text;
    const char* said;
  } cases[] = {
      {"mute = yes\nscale = 9\n", "line 2: scale"},    {"volume = loud\n", "line 1: volume"},
      {"colour = red\n", "line 1: no setting"},        {"fullscreen\n", "line 1: not a line"},
      {"mute = maybe\n", "line 1: mute is yes or no"}, {"scaling = stretch\n", "line 1: scaling"},
  };
  for (const auto& c : cases) {
    WriteFile(dir / "settings.ini", c.text);
    const SettingsRead read = ReadSettings(dir / "settings.ini");
    EXPECT_TRUE(read.error.starts_with(c.said)) << c.text << ": " << read.error;
    EXPECT_FALSE(read.choices.mute || read.choices.scale || read.choices.volume) << c.text;
  }
  WriteFile(dir / "long.ini", std::string(100'000, 'x'));
  EXPECT_NE(ReadSettings(dir / "long.ini").error, "");
  std::filesystem::create_directory(dir / "folder.ini");
  EXPECT_EQ(ReadSettings(dir / "folder.ini").error, "it cannot be read");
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
