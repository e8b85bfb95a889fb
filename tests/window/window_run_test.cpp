// The window program's runs that need no picture: no display to open, and an end from outside.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

TEST(WindowRun, WithoutADisplayInitGraphFailsAndTheProgramTakesItsFailurePath) {
  const fs::path out = FreshDir("no_display");
  const int status =
      Shell("cd '" + out.string() +
            "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
            "SDL_AUDIODRIVER=dummy timeout 30 " WINDOW_FIXTURE " play >stdout.txt 2>stderr.txt");
  EXPECT_EQ(status, 3) << ReadFile(out / "stderr.txt");
  EXPECT_EQ(ReadFile(out / "stdout.txt"), "no display\n");
}

// SDL turns SIGTERM into the same quit event as the window's close button.
TEST(WindowRun, ClosingEndsTheProgramFromAWaitWithExitCodeZero) {
  const fs::path out = FreshDir("close");
  const int status = Shell("cd '" + out.string() +
                           "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 "
                           "sh -c '" WINDOW_FIXTURE
                           " delay & pid=$!; sleep 1; kill -TERM $pid; "
                           "wait $pid' >stdout.txt 2>stderr.txt");
  EXPECT_EQ(status, 0) << ReadFile(out / "stderr.txt");
  EXPECT_EQ(ReadFile(out / "stdout.txt"), "");  // ended at once: the program's own end not reached
}

}  // namespace
}  // namespace window_fixture
