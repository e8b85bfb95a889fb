// The window programs' command line and the window's title.
#include "platform/hosts/window/launch_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/hosts/window/window_title.h"
#include "platform/os/user_folders.h"

namespace pc::window {
namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<std::string> args) {
  return ParseCommandLine("hunt", args);
}

TEST(LaunchOptions, EveryOptionInBothSpellings) {
  const CommandLine line =
      Parse({"--dir", "/tmp", "--out=/var", "--fullscreen", "--scale", "3", "--mute", "--volume=40",
             "--fit", "--pause-unfocused", "--clock", "10:20:00.50"});
  ASSERT_EQ(line.action, Action::Run) << line.message;
  EXPECT_EQ(line.options.dir, "/tmp");
  EXPECT_EQ(line.options.out_dir, "/var");
  const ChoicesNamed& c = line.options.choices;
  EXPECT_EQ(c.fullscreen, true);
  EXPECT_EQ(c.scale, 3);
  EXPECT_EQ(c.mute, true);
  EXPECT_EQ(c.volume, 40);
  EXPECT_EQ(c.scaling, host::Scaling::Fit);
  EXPECT_EQ(c.pause_unfocused, true);
  EXPECT_EQ(line.options.clock, (TimeOfDay{10, 20, 0, 50}));
  EXPECT_EQ(Parse({"--fit", "--integer"}).options.choices.scaling,
            host::Scaling::Whole);  // the last
  for (const bool resume : {false, true}) {
    const CommandLine record = resume ? Parse({"--resume=r.txt"}) : Parse({"--replay", "r.txt"});
    ASSERT_EQ(record.action, Action::Run) << record.message;
    EXPECT_EQ(record.options.record, "r.txt");
    EXPECT_EQ(record.options.resume, resume);
  }

  // Nothing given: every choice is left to the settings.
  const CommandLine plain = Parse({});
  EXPECT_EQ(plain.action, Action::Run);
  EXPECT_TRUE(plain.options.dir.empty());
  EXPECT_EQ(plain.options.out_dir, ".");
  EXPECT_FALSE(plain.options.choices.scale || plain.options.choices.scaling ||
               plain.options.choices.volume || plain.options.choices.mute ||
               plain.options.choices.fullscreen || plain.options.choices.pause_unfocused ||
               plain.options.clock);
}

TEST(LaunchOptions, HelpNamesTheOptionsAndTheHostKeys) {
  const CommandLine line = Parse({"--mute", "--help"});
  ASSERT_EQ(line.action, Action::Help);
  for (const char* word :
       {"--dir",    "--out",     "--fullscreen", "--scale",      "--mute",
        "--volume", "--version", "--fit",        "--integer",    "--pause-unfocused",
        "--clock",  "--replay",  "--resume",     "settings.ini", "F7",
        "F8",       "F9",        "F10",          "PrintScreen",  "F11",
        "F12",      "Alt+Enter"}) {
    EXPECT_NE(line.message.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(Parse({"--version"}).action, Action::Version);
}

TEST(LaunchOptions, ABadCommandLineGetsOneLineNamingIt) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"file.txt"}, "'file.txt'"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale=9"}, "'9'"},
      {{"--scale", "2x"}, "'2x'"},
      {{"--volume", "101"}, "'101'"},
      {{"--volume=-1"}, "'-1'"},
      {{"--dir"}, "--dir needs a value"},
      {{"--mute=1"}, "--mute takes no value"},
      {{"--out="}, "--out needs a folder"},
      {{"--clock", "25:00:00.00"}, "'25:00:00.00'"},
      {{"--fit=yes"}, "--fit takes no value"},
      {{"--replay"}, "--replay needs a value"},
      {{"--resume="}, "--resume needs a record's file name"},
      {{"--replay", "a.txt", "--resume", "b.txt"}, "one record"},
      {{"--resume", "a.txt", "--clock", "10:00:00.00"}, "--clock cannot be given with a record"},
      // Words from outside are shown escaped and cut short.
      {{"--bogus\x1b[2J\n"}, "'--bogus\\x1B[2J\\x0A'"},
      {{std::string(100'000, 'x')}, "'" + std::string(80, 'x') + "...'"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::Error) << c.args[0];
    EXPECT_NE(line.message.find(c.named), std::string::npos) << line.message;
    EXPECT_TRUE(line.message.starts_with("hunt: ")) << line.message;
    EXPECT_EQ(line.message.find('\n'), std::string::npos) << line.message;
  }
}

TEST(WindowTitle, NamesTheProgramAndTheStatesThatHoldOrANotice) {
  EXPECT_EQ(WindowTitle("hunt", {}), "ZUVMEKO - hunt");
  EXPECT_EQ(WindowTitle("aim", {.paused = true, .fast = false, .muted = true}),
            "ZUVMEKO - aim (paused, muted)");
  EXPECT_EQ(WindowTitle("aim", {.paused = false, .fast = true, .muted = false}),
            "ZUVMEKO - aim (fast)");
  EXPECT_EQ(WindowTitle("aim", {.paused = true, .fast = true, .muted = false}),
            "ZUVMEKO - aim (paused)");  // nothing moves
  EXPECT_EQ(WindowTitle("aim", {.paused = true, .fast = false, .muted = false}, "no screenshot"),
            "ZUVMEKO - aim: no screenshot");
}

}  // namespace
}  // namespace pc::window
