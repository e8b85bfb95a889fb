// The window as a player meets it on a desktop, under Xvfb: its title and class as X shows them,
// a scale too large for the screen, fast forward that a replay can repeat, the settings it keeps,
// full screen under a window manager filled to fit, the quick end in a minute's first second, and
// failures and ends that come from outside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/hosts/headless/session.h"
#include "platform/os/desktop_launch.h"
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
xprop -id "$WID" WM_NAME _NET_WM_NAME WM_ICON_NAME _NET_WM_ICON_NAME WM_CLASS >props.txt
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
xdotool getwindowname "$WID" >shot-title.txt
press F12
settle
xdotool getwindowname "$WID" >replay-title.txt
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
  EXPECT_NE(props.find("WM_ICON_NAME(STRING) = \"ZUVMEKO - hunt\""), std::string::npos) << props;
  EXPECT_NE(props.find("_NET_WM_ICON_NAME(UTF8_STRING) = \"ZUVMEKO - hunt\""), std::string::npos)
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
    // The entry says the program was started from the desktop.
    EXPECT_NE(entry.find("\nExec=env " + std::string(pc::os::kDesktopLaunchVariable) + "=" +
                         pc::os::kDesktopLaunchValue + " " + program + "\n"),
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
  // The scale's line, and the files F11 and F12 wrote: nothing else.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
}

// F11 and F12 name the file they wrote in the title bar, and on standard error with its folder.
TEST_F(DesktopHunt, F11AndF12NameTheirFilesInTheTitleAndOnStandardError) {
  EXPECT_EQ(ReadFile(out_ / "shot-title.txt"), "ZUVMEKO - hunt: saved hunt-001.png\n");
  EXPECT_EQ(ReadFile(out_ / "replay-title.txt"), "ZUVMEKO - hunt: saved hunt-replay-001.txt\n");
  const std::string said = ReadFile(out_ / "stderr.txt");
  EXPECT_NE(said.find("hunt: saved the screenshot " + (out_ / "hunt-001.png").string() + "\n"),
            std::string::npos)
      << said;
  EXPECT_NE(
      said.find("hunt: saved the replay record " + (out_ / "hunt-replay-001.txt").string() + "\n"),
      std::string::npos)
      << said;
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

// A hand-edited settings file with a bad line: the line is named and skipped, its other choices
// count (the window opens at scale 1), and when F10 changes one, the file keeps the lines the
// program does not know.
class DesktopSettings : public DrivenWindowSuite<DesktopSettings> {
 protected:
  static void SetUpTestSuite() {
    // Beside the suite's folder, which the drive makes anew.
    config_ = ScratchDir().parent_path() / "DesktopSettings.config";
    fs::create_directories(config_ / "zuvmeko");
    WriteFile(config_ / "zuvmeko" / "settings.ini",
              "[window]\nscale = 1\nvolume = loud\ncolour = red\n");
    Drive("env", "aim",
          "settle\nxdotool getwindowgeometry --shell \"$WID\" >geometry.txt\npress F10\nsettle\n"
          "xdotool windowclose \"$WID\"\n",
          "XDG_CONFIG_HOME=" + config_.string() + " " AIM_PROGRAM);
  }
  static inline fs::path config_;
};

TEST_F(DesktopSettings, ABadLineIsSkippedAndTheFileKeepsWhatItDoesNotKnow) {
  const std::string geometry = ReadFile(out_ / "geometry.txt");
  EXPECT_NE(geometry.find("WIDTH=640\nHEIGHT=480\n"), std::string::npos) << geometry;
  const fs::path file = config_ / "zuvmeko" / "settings.ini";
  EXPECT_EQ(ReadFile(out_ / "stderr.txt"),
            "aim: " + file.string() +
                ", line 3: volume is a number from 0 to 100; the line is skipped\naim: " +
                file.string() + ", line 4: no setting is called that; the line is skipped\n");
  EXPECT_EQ(ReadFile(file),
            "[window]\nscale = 1\nvolume = 100\ncolour = red\nscaling = auto\nmute = yes\n"
            "fullscreen = no\npause_unfocused = no\n");
}

// A size the window manager forces as the window opens (here at once, as openbox shrinks a window
// too large for its screen) is not saved as a scale, so that both programs do not open small from
// then on; one the player gives the window later is.
template <typename Suite>
class ResizedSuite : public DrivenWindowSuite<Suite> {
 protected:
  static void DriveResizedAfter(const char* wait) {
    Suite::Drive(
        AIM_PROGRAM, "aim",
        std::string(wait) +
            "\nxdotool windowsize \"$WID\" 640 480\nsettle\nxdotool windowclose \"$WID\"\n");
  }
  static std::string Saved() {
    return ReadFile(Suite::out_ / "config" / "zuvmeko" / "settings.ini");
  }
};

class ForcedSize : public ResizedSuite<ForcedSize> {
 protected:
  static void SetUpTestSuite() { DriveResizedAfter(":"); }
};

class PlayersSize : public ResizedSuite<PlayersSize> {
 protected:
  static void SetUpTestSuite() { DriveResizedAfter("sleep 3"); }
};

TEST_F(ForcedSize, AtTheWindowsOpeningIsNotSavedAsAScale) {
  EXPECT_EQ(Saved().find("scale = 1"), std::string::npos) << Saved();
}

TEST_F(PlayersSize, LaterIsSavedAsAScale) {
  EXPECT_NE(Saved().find("\nscale = 1\n"), std::string::npos) << Saved();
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

// A program started as the desktop entry starts it, or as a script does, under Xvfb: KEYS typed in
// its window, then the message window looked for once the window has gone, and Return pressed in
// it until the program ends (or, with KILL set, the program killed while it shows). Writes box.txt
// (the message window's id, empty for none), exit.txt, stdout.txt, stderr.txt and, when killed,
// left.txt (how many windows of the program are left).
constexpr const char* kStartedAs = R"(cd "$1" || exit 91
program=$2 title=$3 keys=$4 from=$5
shift 5
env $from SDL_AUDIODRIVER=dummy "$program" "$@" </dev/null >stdout.txt 2>stderr.txt &
pid=$!
if [ -n "$keys" ]; then
  wid=$(timeout 20 xdotool search --sync --name "^ZUVMEKO - $title\$" | head -n 1)
  sleep 0.5
  timeout 10 xdotool windowfocus --sync "$wid"
  xdotool key --delay 150 $keys
  for i in $(seq 100); do xwininfo -id "$wid" >/dev/null 2>&1 || break; sleep 0.1; done
fi
box=
for i in $(seq 30); do
  kill -0 $pid 2>/dev/null || break
  box=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"ZUVMEKO - $title\".*/\1/p" | head -n 1)
  [ -n "$box" ] && break
  sleep 0.2
done
echo "$box" >box.txt
# Killed while the message window shows: the window goes with it.
if [ -n "$KILL" ] && [ -n "$box" ]; then
  kill $pid
  wait $pid
  echo $? >exit.txt
  sleep 1
  xwininfo -root -tree | grep -c "\"ZUVMEKO - $title\"" >left.txt
  exit 0
fi
# Return, until the window has taken it: a loaded machine may map it before it reads keys.
for i in $(seq 50); do
  kill -0 $pid 2>/dev/null || break
  [ -n "$box" ] && xdotool windowfocus "$box" key Return 2>/dev/null
  sleep 0.2
done
kill $pid 2>/dev/null
wait $pid
echo $? >exit.txt
)";

struct StartedAs {
  const char* name;
  const char* program;
  const char* keys;  // typed in the program's window
  bool desktop;      // started as the desktop entry starts it; else as from a script
  const char* arguments;
  bool box;             // a message window shows
  const char* exit;     // the exit code
  const char* said;     // the start of standard error
  const char* out;      // standard output
  bool killed = false;  // killed while its message window shows
};

class EndsAsStarted : public ::testing::TestWithParam<StartedAs> {};

// An end other than a normal one, and hunt's quick end, show a message window to a player who
// started the program from the desktop, until it is closed; started from a script, the program
// ends at once, without one.
TEST_P(EndsAsStarted, WithAMessageWindowOnlyFromTheDesktop) {
  if (const std::string missing = MissingXvfbTools(); !missing.empty()) {
    GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing: " << missing;
  }
  const StartedAs& c = GetParam();
  const fs::path out = ScratchDir();
  WriteFile(out / "run.sh", kStartedAs);
  const std::string program = c.program == std::string("hunt") ? HUNT_PROGRAM : AIM_PROGRAM;
  const int status =
      Shell(std::string(c.killed ? "KILL=1 " : "") + "timeout 90 xvfb-run -a -n " +
            std::to_string(FreeServerNumber()) + " -s '-screen 0 1600x1200x24' bash '" +
            (out / "run.sh").string() + "' '" + out.string() + "' " + program + " " + c.program +
            " '" + c.keys + "' '" +
            (c.desktop ? "ZUVMEKO_LAUNCHED_FROM=desktop" : "-u ZUVMEKO_LAUNCHED_FROM") + "' " +
            c.arguments + " >" + (out / "driver.log").string() + " 2>&1")
          .code;
  ASSERT_EQ(status, 0) << ReadFile(out / "driver.log");
  EXPECT_EQ(ReadFile(out / "box.txt") != "\n", c.box) << ReadFile(out / "box.txt");
  EXPECT_EQ(ReadFile(out / "exit.txt"), std::string(c.exit) + "\n") << ReadFile(out / "stderr.txt");
  const std::string said = ReadFile(out / "stderr.txt");
  EXPECT_TRUE(said.starts_with(c.said)) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
  EXPECT_EQ(ReadFile(out / "stdout.txt"), c.out);
  if (c.killed) {
    EXPECT_EQ(ReadFile(out / "left.txt"), "0\n");  // no window outlives it
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EndsAsStarted,
    ::testing::Values(
        StartedAs{"QuickEndFromTheDesktop", "hunt", "", true, "--clock 10:20:00.00", true, "0",
                  "hunt ended at once: it was started at 10:20:00", "0\n"},
        StartedAs{"RunTimeErrorFromTheDesktop", "aim", "space minus Return", true, "", true, "106",
                  "aim: run-time error 106 (invalid numeric format): what was typed is not a "
                  "number\n",
                  "\n-\nRuntime error 106 at 0000:006A.\n"},
        StartedAs{"RunTimeErrorFromAScript", "aim", "space minus Return", false, "", false, "106",
                  "aim: run-time error 106 (invalid numeric format)",
                  "\n-\nRuntime error 106 at 0000:006A.\n"},
        StartedAs{"BadOptionFromTheDesktopKilled", "hunt", "", true, "--bogus", true, "143",
                  "hunt: unknown option", "", true},
        StartedAs{"BadOptionFromAScript", "hunt", "", false, "--bogus", false, "2",
                  "hunt: unknown option", ""}),
    [](const ::testing::TestParamInfo<StartedAs>& run) { return run.param.name; });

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

// The display's connection lost (the X server drops the client): one line, and an exit code of
// its own, told apart from a normal end's 0.
class DisplayLost : public DrivenWindowSuite<DisplayLost> {
 protected:
  static void SetUpTestSuite() {
    Drive(WINDOW_FIXTURE, "window_fixture", "settle\nxdotool windowkill \"$WID\"\n", "play");
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing: " << missing_;
    ASSERT_EQ(driver_status_, 0) << ReadFile(out_ / "driver.log");
  }
};

TEST_F(DisplayLost, EndsWithOneLineAndItsOwnExitCode) {
  EXPECT_EQ(ReadFile(out_ / "stderr.txt"),
            "window_fixture: the connection to the display was lost; the program ends\n");
  EXPECT_EQ(ReadFile(out_ / "exit.txt"), "4\n");
}

// A start with a display and no sound device (no sound server, no ALSA device): one line of the
// project's own, none of the sound libraries'.
class NoSoundDevice : public DrivenWindowSuite<NoSoundDevice> {
 protected:
  static void SetUpTestSuite() {
    Drive("env", "hunt", "settle\nxdotool windowclose \"$WID\"\n",
          "-u SDL_AUDIODRIVER -u PULSE_SERVER XDG_RUNTIME_DIR=/nonexistent " HUNT_PROGRAM
          " --clock 12:00:30.00");
  }
};

TEST_F(NoSoundDevice, SaysSoInOneLineOfItsOwn) {
  std::error_code error;
  for (const auto& device : fs::directory_iterator("/dev/snd", error)) {
    const std::string name = device.path().filename().string();
    if (name.starts_with("pcmC") && name.ends_with("p")) GTEST_SKIP() << "this machine has sound";
  }
  EXPECT_EQ(ReadFile(out_ / "stderr.txt"),
            "hunt: no sound device was found; the program runs silent\n");
}

}  // namespace
}  // namespace window_fixture
