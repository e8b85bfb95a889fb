// The window program's runs that need no picture: no display to open, and an end from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

TEST(WindowRun, WithoutADisplayInitGraphFailsAndTheProgramTakesItsFailurePath) {
  const fs::path out = ScratchDir();
  const int status =
      Shell("cd '" + out.string() +
            "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
            "SDL_AUDIODRIVER=dummy timeout 30 " WINDOW_FIXTURE " play >stdout.txt 2>stderr.txt")
          .code;
  EXPECT_EQ(status, 3) << ReadFile(out / "stderr.txt");
  EXPECT_EQ(ReadFile(out / "stdout.txt"), "no display\n");
}

// No display (none named, or one named that does not answer), and no sound device: the game takes
// its own failure path at once, and nothing but the project's own lines is said, the host's naming
// why.
TEST(WindowRun, WithNoDisplayTheGameFailsAtOnceSayingOnlyWhy) {
  const fs::path out = ScratchDir();
  fs::create_directories(out / "runtime");
  const struct {
    const char* display;
    const char* why;
  } cases[] = {{"-u DISPLAY", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
               {"DISPLAY=:1999", "DISPLAY names :1999, which does not answer"}};
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const int status =
        Shell("cd '" + out.string() +
              "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u PULSE_SERVER " +
              c.display + " XDG_RUNTIME_DIR='" + (out / "runtime").string() +
              "' timeout 30 " HUNT_PROGRAM
              // Second :30, as in a minute's first second hunt would end before its display.
              " --clock 12:00:30.00 >stdout.txt 2>stderr.txt")
            .code;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(status, 3) << ReadFile(out / "stderr.txt");
    EXPECT_EQ(ReadFile(out / "stdout.txt"), "30\nCould not initiate graphic mode\n");
    EXPECT_EQ(
        ReadFile(out / "stderr.txt"),
        "hunt: no display was found (" + std::string(c.why) +
            "), so the graphics mode cannot be opened; pcrun runs the programs without one\n");
  }
}

// The options are the launcher's: read before any window, and a bad one ends with code 2.
TEST(WindowRun, TheProgramsTellTheirOptionsAndRefuseABadOne) {
  const fs::path out = ScratchDir();
  const auto run = [&](const std::string& program, const std::string& args) {
    return Shell("cd '" + out.string() + "' && env -u DISPLAY timeout 30 " + program + " " + args +
                 " >stdout.txt 2>stderr.txt")
        .code;
  };
  for (const char* program : {HUNT_PROGRAM, AIM_PROGRAM}) {
    EXPECT_EQ(run(program, "--help"), 0);
    const std::string help = ReadFile(out / "stdout.txt");
    EXPECT_NE(help.find("--scale N"), std::string::npos) << help;
    EXPECT_NE(help.find("F9"), std::string::npos) << help;
    EXPECT_EQ(run(program, "--version"), 0);
    EXPECT_NE(ReadFile(out / "stdout.txt").find("(ZUVMEKO) "), std::string::npos);
    for (const char* bad : {"--bogus", "--scale 0", "--dir /nonexistent-folder"}) {
      EXPECT_EQ(run(program, bad), 2) << bad;
      const std::string error = ReadFile(out / "stderr.txt");
      EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
      EXPECT_EQ(ReadFile(out / "stdout.txt"), "");
    }
  }
  // ./play and ./play web answer --help at once, before anything is installed or built.
  for (const char* play : {SOURCE_DIR "/play --help", SOURCE_DIR "/play web --help"}) {
    const auto help = Shell(std::string("timeout 10 ") + play);
    EXPECT_EQ(help.code, 0) << play;
    EXPECT_TRUE(help.out.starts_with("Usage: ./play")) << help.out;
  }
  const auto version = Shell(PCRUN " --version");
  EXPECT_EQ(version.code, 0);
  EXPECT_NE(version.out.find("pcrun (ZUVMEKO) "), std::string::npos) << version.out;
}

// SDL turns SIGTERM into the same quit event as the window's close button.
TEST(WindowRun, ClosingEndsTheProgramFromAWaitWithExitCodeZero) {
  const fs::path out = ScratchDir();
  const int status = Shell("cd '" + out.string() +
                           "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 "
                           "sh -c '" WINDOW_FIXTURE
                           " delay & pid=$!; sleep 1; kill -TERM $pid; "
                           "wait $pid' >stdout.txt 2>stderr.txt")
                         .code;
  EXPECT_EQ(status, 0) << ReadFile(out / "stderr.txt");
  EXPECT_EQ(ReadFile(out / "stdout.txt"), "");  // ended at once: the program's own end not reached
}

}  // namespace
}  // namespace window_fixture
