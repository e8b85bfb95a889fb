// The window as a player meets it on a desktop, under Xvfb: its title and class as X shows them,
// a scale too large for the screen, fast forward that a replay can repeat, the settings it keeps,
// full screen under a window manager filled to fit, the quick end in a minute's first second, and
// failures and ends that come from outside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/hosts/headless/session.h"
#include "tests/helpers/fixture_program.h"
#include "tests/helpers/script.h"
#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

// Under the C locale: the title, class and size; F9 held through the title, then for 2 s in the
// menu, F11 and F12 there, F10 and F7 to be kept, then the menu's exit with the closing fast
// forwarded.
constexpr const char* kHuntActions = R"(
xprop -id "$WID" WM_NAME _NET_WM_NAME WM_CLASS >props.txt
xdotool getwindowgeometry --shell "$WID" >geometry.txt
xdotool keydown F9
sleep 1
xdotool keyup F9
settle
xdotool keydown F9
sleep 2
xdotool keyup F9
settle
press F11
settle
press F12
settle
press F10 F7
settle
press e
xdotool keydown F9
sleep 1
xdotool keyup F9
)";

class DesktopHunt : public DrivenWindowSuite<DesktopHunt> {
 protected:
  static void SetUpTestSuite() {
    Drive("env", "hunt", kHuntActions, "LC_ALL=C " HUNT_PROGRAM " --clock 12:00:30.00 --scale 3");
  }
};

TEST_F(DesktopHunt, TitleAndClassReadTheSameInEveryPropertyAndMatchTheDesktopEntry) {
  const std::string props = ReadFile(out_ / "props.txt");
  EXPECT_NE(props.find("WM_NAME(STRING) = \"ZUVMEKO - hunt\""), std::string::npos) << props;
  EXPECT_NE(props.find("_NET_WM_NAME(UTF8_STRING) = \"ZUVMEKO - hunt\""), std::string::npos)
      << props;
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"org.zuvmeko.hunt\", \"org.zuvmeko.hunt\""),
            std::string::npos)
      << props;
  for (const char* program : {"hunt", "aim"}) {
    const std::string entry = ReadFile(fs::path(SOURCE_DIR) / "dist" /
                                       ("org.zuvmeko." + std::string(program) + ".desktop"));
    EXPECT_NE(entry.find("\nStartupWMClass=org.zuvmeko." + std::string(program) + "\n"),
              std::string::npos)
        << entry;
  }
}

TEST_F(DesktopHunt, AScaleTooLargeForTheScreenIsReducedSayingSo) {
  const std::string geometry = ReadFile(out_ / "geometry.txt");
  EXPECT_NE(geometry.find("WIDTH=1280\nHEIGHT=960\n"), std::string::npos) << geometry;
  const std::string said = ReadFile(out_ / "stderr.txt");
  EXPECT_NE(said.find("hunt: scale 3 (1920x1440) is larger than the screen"), std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// F9 held adds seconds of emulated time, and the record replays as the README says, with pcrun's
// own limit, to F11's screenshot.
TEST_F(DesktopHunt, FastForwardRecordReplaysToItsShotAsTheReadmeSays) {
  const fs::path record = out_ / "hunt-replay-001.txt";
  ASSERT_TRUE(fs::exists(out_ / "hunt-001.png"));
  std::optional<std::string> script = ReplayScript(record, "hunt-001.png");
  ASSERT_TRUE(script) << ReadFile(record);
  double waited_ms = 0;
  std::istringstream lines(*script);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("wait ")) waited_ms += std::stod(line.substr(5));
  }
  EXPECT_GT(waited_ms, 45'000) << *script;   // 3 s held, at 20 times
  EXPECT_LT(waited_ms, 120'000) << *script;  // seconds, not hours
  const fs::path dir = out_ / "replay";
  fs::create_directories(dir);
  WriteFile(dir / "hunt-replay-001.txt", *script);
  const auto run =
      Shell("cd '" + dir.string() +
            "' && printf 'wait 3000\\nclose\\n' >>hunt-replay-001.txt && timeout 120 " PCRUN
            " hunt --dir " SOURCE_DIR "/game --script hunt-replay-001.txt 2>&1");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(ReadFile(dir / "hunt-001.png"), ReadFile(out_ / "hunt-001.png"));
}

// The keys' choices are kept; the scale given on the command line is not.
TEST_F(DesktopHunt, TheKeysChoicesAreKeptAndTheCommandLinesAreNot) {
  const std::string settings = ReadFile(out_ / "config" / "zuvmeko" / "settings.ini");
  for (const char* line : {"\nmute = yes\n", "\nscaling = fit\n", "\nscale = auto\n"}) {
    EXPECT_NE(settings.find(line), std::string::npos) << line << " in\n" << settings;
  }
}

// Full screen under openbox on a 1600x1200 screen, where twice the screen would cover 64 % of it:
// the picture fits the whole screen, sharp twice and smoothed over the rest.
constexpr const char* kFullScreenActions = R"(
sleep 1.5
capture full.png
press Escape
settle
press q
)";

class DesktopFullScreen : public DrivenWindowSuite<DesktopFullScreen> {
 protected:
  static void SetUpTestSuite() {
    if (!Drive(WINDOW_FIXTURE, "window_fixture", kFullScreenActions, "play --fullscreen", true)) {
      return;
    }
    pc::headless::Options options;
    options.shot_dir = out_;
    pc::headless::Session session(options, pc::testing::ParseOrFail("wait 500\nshot shot.png\n"));
    session.Run([](pc::Machine& m) { Main(m, Mode::Play); });
  }
};

TEST_F(DesktopFullScreen, FitFillsTheScreenAndBlendsOnlyTheNearestPixels) {
  const RgbPicture window = ReadPicture(out_ / "full.png");
  const RgbPicture shot = ReadPicture(out_ / "shot.png");
  ASSERT_EQ(window.width, 1600) << ReadFile(out_ / "stderr.txt");
  ASSERT_EQ(window.height, 1200);
  ASSERT_EQ(shot.width, 640);
  // Every pixel of the stripes and the ground below them (the pointer's marker is further down)
  // lies between its two nearest screen pixels in each direction, channel by channel.
  int blended = 0;
  for (int oy = 0; oy < 250; ++oy) {
    for (int ox = 0; ox < window.width; ++ox) {
      const auto near = [](int o, int out, int in) {
        const int first = std::clamp(static_cast<int>(((o + 0.5) * in / out) - 0.5), 0, in - 1);
        return std::pair{first, std::min(first + 1, in - 1)};
      };
      const auto [x0, x1] = near(ox, window.width, 640);
      const auto [y0, y1] = near(oy, window.height, 480);
      const auto shown = window.At(ox, oy);
      bool exact = false;
      for (int c = 0; c < 3; ++c) {
        int low = 255, high = 0;
        for (const auto& p : {shot.At(x0, y0), shot.At(x1, y0), shot.At(x0, y1), shot.At(x1, y1)}) {
          low = std::min<int>(low, p[c]);
          high = std::max<int>(high, p[c]);
        }
        ASSERT_GE(shown[c] + 1, low) << "at " << ox << "," << oy;
        ASSERT_LE(shown[c], high + 1) << "at " << ox << "," << oy;
      }
      for (const auto& p : {shot.At(x0, y0), shot.At(x1, y0), shot.At(x0, y1), shot.At(x1, y1)}) {
        exact = exact || p == shown;
      }
      blended += !exact;
    }
  }
  EXPECT_GT(blended, 0);  // smoothed, not picked pixel by pixel
}

// hunt started in a minute's first second ends at once, as the original did: from a desktop, with
// no terminal, a message window says why until the player closes it.
TEST(QuickEndWindow, IsSaidInAMessageWindowAndOnStandardError) {
  if (const std::string missing = MissingXvfbTools(); !missing.empty()) {
    GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing: " << missing;
  }
  const fs::path out = ScratchDir();
  WriteFile(out / "run.sh", R"(cd "$1" || exit 91
ZUVMEKO_LAUNCHED_FROM=desktop SDL_AUDIODRIVER=dummy "$2" --clock 10:20:00.00 </dev/null >stdout.txt 2>stderr.txt &
pid=$!
for i in $(seq 50); do
  box=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "ZUVMEKO - hunt".*/\1/p' | head -n 1)
  [ -n "$box" ] && break
  sleep 0.2
done
echo "$box" >box.txt
# Return, until the window has taken it: a loaded machine may map it before it reads keys.
for i in $(seq 50); do
  kill -0 $pid 2>/dev/null || break
  [ -n "$box" ] && xdotool windowfocus "$box" key Return 2>/dev/null
  sleep 0.2
done
kill $pid 2>/dev/null
wait $pid
echo $? >exit.txt
)");
  const int status =
      Shell("timeout 60 xvfb-run -a -n " + std::to_string(FreeServerNumber()) +
            " -s '-screen 0 1600x1200x24' bash '" + (out / "run.sh").string() + "' '" +
            out.string() + "' " HUNT_PROGRAM " >" + (out / "driver.log").string() + " 2>&1")
          .code;
  ASSERT_EQ(status, 0) << ReadFile(out / "driver.log");
  EXPECT_NE(ReadFile(out / "box.txt"), "\n");  // the message window was there
  EXPECT_EQ(ReadFile(out / "exit.txt"), "0\n");
  EXPECT_EQ(ReadFile(out / "stdout.txt"), "0\n");
  const std::string said = ReadFile(out / "stderr.txt");
  EXPECT_TRUE(said.starts_with("hunt ended at once")) << said;
  EXPECT_NE(said.find("first second of a minute"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A screenshot that cannot be written is said in the title bar, then the window is destroyed from
// outside: the program ends as at the close button, with no message of Xlib's.
class FromOutside : public DrivenWindowSuite<FromOutside> {
 protected:
  static void SetUpTestSuite() {
    Drive(WINDOW_FIXTURE, "window_fixture",
          "settle\npress F11\nsleep 0.5\nxdotool getwindowname \"$WID\" >name.txt\n"
          "xdotool windowclose \"$WID\"\n",
          "play --out /proc");
  }
};

TEST_F(FromOutside, AFailedScreenshotIsSaidInTheTitleAndAClosedWindowEndsWithZero) {
  const std::string name = ReadFile(out_ / "name.txt");
  EXPECT_TRUE(name.starts_with("ZUVMEKO - window_fixture: the screenshot was not saved (")) << name;
  const std::string said = ReadFile(out_ / "stderr.txt");
  EXPECT_NE(said.find("the screenshot /proc/window_fixture-001.png could not be written"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
  EXPECT_EQ(ReadFile(out_ / "stdout.txt"), "");  // ended at once, not by its own end
}

// The display's connection lost (the X server drops the client): one line, exit code 0.
class DisplayLost : public DrivenWindowSuite<DisplayLost> {
 protected:
  static void SetUpTestSuite() {
    Drive(WINDOW_FIXTURE, "window_fixture", "settle\nxdotool windowkill \"$WID\"\n", "play");
  }
};

TEST_F(DisplayLost, EndsWithOneLineAndZero) {
  EXPECT_EQ(ReadFile(out_ / "stderr.txt"),
            "window_fixture: the connection to the display was lost; the program ends\n");
}

}  // namespace
}  // namespace window_fixture
