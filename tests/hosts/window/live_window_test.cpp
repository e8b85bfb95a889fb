// The fixture program in a real window under Xvfb, driven with xdotool and captured with import,
// against the headless runner's shots of the same moments.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/headless/session.h"
#include "platform/script/script.h"
#include "tests/helpers/fixture_program.h"
#include "tests/helpers/script.h"
#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

// The run in the window: move the pointer, type, change the palette, go full screen and back,
// resize the window and back, show the driver's cursor, move the driver's position, take a
// PrintScreen and a replay record, end with Escape, look at the text screen, end with a key.
constexpr const char* kActions = R"(
point 200 150
settle
press a Up
settle
capture plain.png
press p
settle
capture palette.png
xdotool windowsize "$WID" 1000 600
sleep 1
capture resized.png
xdotool windowsize "$WID" 1280 960
sleep 1
press c
settle
capture cursor.png
press w
settle
pointer pointer.txt
settle
press Print
settle
press F12
settle
press Escape
settle
capture text.png
press alt+Return
settle
press alt+Return
settle
press q
)";

// The same input for the headless runner, with shots where the window was captured.
constexpr const char* kScript = R"(wait 500
mouse 200 150
wait 100
key a up
wait 100
shot plain.png
key p
wait 100
shot palette.png
key esc
wait 100
shot text.png
key q
)";

class LiveWindow : public DrivenWindowSuite<LiveWindow> {
 protected:
  static void SetUpTestSuite() {
    if (!Drive(WINDOW_FIXTURE, "window_fixture", kActions, "play")) return;
    pc::headless::Options options;
    options.shot_dir = out_ / "shots";
    options.limit_ms = 60'000;
    fs::create_directories(options.shot_dir);
    pc::headless::Session session(options, pc::testing::ParseOrFail(kScript));
    session.Run([](pc::Machine& m) { Main(m, Mode::Play); });
  }

  // The colour the window shows at a screen point, against the shot's colour there.
  static void ExpectSameColours(const RgbPicture& window, const RgbPicture& shot,
                                const std::vector<pc::host::ScreenPoint>& points) {
    ASSERT_GT(window.width, 0);
    ASSERT_EQ(shot.width, 640);
    const auto picture = pc::host::PictureRect(window.width, window.height);
    for (const auto& p : points) {
      const auto w = pc::host::ToWindow(picture, p.x, p.y);
      EXPECT_EQ(window.At(w.x, w.y), shot.At(p.x, p.y)) << "at " << p.x << "," << p.y;
    }
  }

  static std::vector<pc::host::ScreenPoint> KnownPoints() {
    std::vector<pc::host::ScreenPoint> points;
    for (int c = 0; c < 16; ++c) points.push_back({c * kStripeWidth + 20, kStripeHeight / 2});
    points.push_back({203, 153});          // the mouse marker
    points.push_back({7, kKeyBarY + 7});   // the bar of 'a'
    points.push_back({27, kKeyBarY + 7});  // the bar of the up key
    points.push_back({400, 300});          // the background
    return points;
  }
};

TEST_F(LiveWindow, ShowsTheScreenAsTheRunnerDoes) {
  const RgbPicture window = ReadPicture(out_ / "plain.png");
  const RgbPicture shot = ReadPicture(out_ / "shots" / "plain.png");
  ExpectSameColours(window, shot, KnownPoints());
  EXPECT_EQ(shot.At(203, 153), (std::array<uint8_t, 3>{0xFF, 0xFF, 0x55}));  // yellow: it moved
}

TEST_F(LiveWindow, PaletteChangesShowAtOnce) {
  const RgbPicture window = ReadPicture(out_ / "palette.png");
  const RgbPicture shot = ReadPicture(out_ / "shots" / "palette.png");
  ExpectSameColours(window, shot, KnownPoints());
  EXPECT_EQ(shot.At(60, 30), (std::array<uint8_t, 3>{0xAA, 0, 0}));  // colour 1 now shows red
}

// A resized window shows the same picture, scaled by a whole number or letterboxed at 4:3.
TEST_F(LiveWindow, ResizedShowsTheSamePicture) {
  const RgbPicture window = ReadPicture(out_ / "resized.png");
  EXPECT_EQ(window.width, 1000);
  ExpectSameColours(window, ReadPicture(out_ / "shots" / "palette.png"), KnownPoints());
}

// Alt+Enter is the window's own: the program's last ReadKey gets the q pressed after it.
TEST_F(LiveWindow, AltEnterIsNotPassedOn) {
  EXPECT_EQ(ReadFile(out_ / "stdout.txt"), "bye\n113\n");
}

// After CloseGraph the window shows the 80x25 text screen (640x400) in the same 4:3 place.
TEST_F(LiveWindow, TextScreenShowsAfterTheGraphicsMode) {
  const RgbPicture window = ReadPicture(out_ / "text.png");
  const RgbPicture shot = ReadPicture(out_ / "shots" / "text.png");
  ASSERT_GT(window.width, 0);
  ASSERT_EQ(shot.height, 400);
  const auto picture = pc::host::PictureRect(window.width, window.height);
  int lit = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int wx = picture.x + (2 * x + 1) * picture.w / (2 * shot.width);
      const int wy = picture.y + (2 * y + 1) * picture.h / (2 * shot.height);
      ASSERT_EQ(window.At(wx, wy), shot.At(x, y)) << "at " << x << "," << y;
      if (shot.At(x, y) != std::array<uint8_t, 3>{0, 0, 0}) ++lit;
    }
  }
  EXPECT_GT(lit, 20);  // "bye" is there
}

TEST_F(LiveWindow, DriverCursorIsDrawnOverThePictureNotIntoIt) {
  const RgbPicture window = ReadPicture(out_ / "cursor.png");
  const RgbPicture shot = ReadPicture(out_ / "shots" / "palette.png");
  ASSERT_GT(window.width, 0);
  const auto picture = pc::host::PictureRect(window.width, window.height);
  const auto tip = pc::host::ToWindow(picture, 200, 150);
  const auto body = pc::host::ToWindow(picture, 201, 152);
  EXPECT_EQ(window.At(tip.x, tip.y), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(window.At(body.x, body.y), (std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF}));
  // Away from the arrow the picture is unchanged, and the screen itself holds the marker.
  ExpectSameColours(window, shot, {{206, 150}, {400, 300}, {20, 30}});
}

TEST_F(LiveWindow, HostPointerFollowsTheDriversMove) {
  std::istringstream in(ReadFile(out_ / "pointer.txt"));
  int x = -1, y = -1;
  in >> x >> y;
  const RgbPicture window = ReadPicture(out_ / "plain.png");
  const auto picture = pc::host::PictureRect(window.width, window.height);
  EXPECT_EQ(pc::host::ToScreen(picture, x, y), (pc::host::ScreenPoint{100, 300}));
}

TEST_F(LiveWindow, ReplayRecordGivesThePrintScreenPicturePixelForPixel) {
  const fs::path shot = out_ / "window_fixture-001.png";
  const fs::path record = out_ / "window_fixture-replay-001.txt";
  ASSERT_TRUE(fs::exists(shot));
  ASSERT_TRUE(fs::exists(record));
  const std::optional<std::string> replay = ReplayScript(record, "window_fixture-001.png");
  ASSERT_TRUE(replay) << ReadFile(record);
  std::string text = *replay;
  // The record ends at F12; Escape and q end the replay as they ended the run.
  text += "wait 10\nkey esc\nwait 10\nkey q\n";
  pc::headless::Options options;
  options.shot_dir = out_ / "replay";
  options.limit_ms = 60'000;
  fs::create_directories(options.shot_dir);
  pc::headless::Session session(options, pc::testing::ParseOrFail(text));
  EXPECT_EQ(session.Run([](pc::Machine& m) { Main(m, Mode::Play); }), 0);
  EXPECT_EQ(ReadFile(options.shot_dir / "window_fixture-001.png"), ReadFile(shot)) << text;
}

}  // namespace
}  // namespace window_fixture
