// A replay record in a real window under Xvfb: resumed (run through unseen, then played on from its
// end), watched and taken over by a key, and one that ends the program; the F12 record of each run
// replayed by pcrun to the window's own screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/hosts/common/picture_layout.h"
#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader =
    "# replay of hunt, recorded in the window; pcrun hunt --script\n"
    "clock 12:00:30.00\n";

// The title, a hunt with one shot, ten minutes of it, and its tally, which waits for a key.
constexpr const char* kToTally =
    "until delay 500\nkey n\nuntil keywait\nmouse 200 200\nbuttons 1\nuntil keywait\n"
    "buttons 0\nuntil keywait\nwait 600000\nkey esc\nuntil keywait\n";

// A record beside the test's folder, which the drive empties; gives its path.
fs::path Record(const std::string& name, const std::string& body) {
  const fs::path file = ScratchDir().parent_path() / (name + "-record.txt");
  WriteFile(file, std::string(kHeader) + body);
  return file;
}

// Runs pcrun on hunt with a script in `dir`; gives its exit status.
int Pcrun(const fs::path& dir, const std::string& script) {
  WriteFile(dir / "script.txt", script);
  return Shell("cd '" + dir.string() +
               "' && timeout 120 " PCRUN " hunt --dir " SOURCE_DIR
               "/game --script script.txt --limit 100000000 >stdout.txt 2>stderr.txt")
      .code;
}

// The window's F12 record, replayed by pcrun, writes the PrintScreen picture the window wrote.
void ExpectTheRecordRemakesTheScreenshot(const fs::path& out) {
  const std::optional<std::string> replay =
      ReplayScript(out / "hunt-replay-001.txt", "hunt-001.png");
  ASSERT_TRUE(replay) << ReadFile(out / "hunt-replay-001.txt");
  const fs::path dir = out / "replayed";
  fs::create_directories(dir);
  Pcrun(dir, *replay + "close\n");
  ASSERT_TRUE(fs::exists(dir / "hunt-001.png")) << ReadFile(dir / "stderr.txt");
  EXPECT_EQ(ReadFile(dir / "hunt-001.png"), ReadFile(out / "hunt-001.png"));
}

// Resumed: the tally is on the screen at once, as pcrun shows it at the record's end; the player
// saves the screen and the record there, ends the tally and leaves by the menu's EXIT.
class ResumedRecord : public DrivenWindowSuite<ResumedRecord> {
 protected:
  static void SetUpTestSuite() {
    record_ = Record("resumed", kToTally);
    Drive(HUNT_PROGRAM, "hunt", R"(
sleep 1.5
capture tally.png
press Print
settle
press F12
settle
press space
sleep 1
press e
xdotool keydown F9
sleep 3
xdotool keyup F9
)",
          "--resume " + record_.string());
  }
  static inline fs::path record_;
};

TEST_F(ResumedRecord, ShowsTheRecordsEndAndThePlayerPlaysOn) {
  const fs::path dir = out_ / "end";
  fs::create_directories(dir);
  Pcrun(dir, std::string(kHeader) + kToTally + "shot tally.png\nclose\n");
  const RgbPicture shot = ReadPicture(dir / "tally.png");
  const RgbPicture window = ReadPicture(out_ / "tally.png");
  ASSERT_EQ(shot.width, 640) << ReadFile(dir / "stderr.txt");
  ASSERT_GT(window.width, 0);
  const auto picture = pc::host::PictureRect(window.width, window.height);
  int differ = 0;
  for (int y = 0; y < 480; y += 4) {
    for (int x = 0; x < 640; x += 4) {
      const auto w = pc::host::ToWindow(picture, x, y);
      differ += window.At(w.x, w.y) != shot.At(x, y);
    }
  }
  EXPECT_EQ(differ, 0);
  // The only words on stderr are the files F11 and F12 saved.
  std::istringstream error(ReadFile(out_ / "stderr.txt"));
  for (std::string line; std::getline(error, line);) {
    EXPECT_EQ(line.rfind("hunt: saved the ", 0), 0u) << line;
  }
}

TEST_F(ResumedRecord, TheF12RecordHoldsTheResumedRunAndReplaysToItsScreenshot) {
  ExpectTheRecordRemakesTheScreenshot(out_);
}

// Watched: the record stays in the menu for a minute, then would leave by EXIT; the player's key
// 'n' starts a hunt instead, which goes on under the player's keys.
class WatchedRecord : public DrivenWindowSuite<WatchedRecord> {
 protected:
  static void SetUpTestSuite() {
    Drive(HUNT_PROGRAM, "hunt", R"(
sleep 2
press n
sleep 1.5
press Print
settle
press F12
settle
press Escape
sleep 1
press space
sleep 1
press e
xdotool keydown F9
sleep 3
xdotool keyup F9
)",
          "--replay " + Record("watched", "until delay 500\nwait 60000\nkey e\n").string());
  }
};

TEST_F(WatchedRecord, AKeyOfThePlayersTakesOverAndTheF12RecordReplays) {
  const std::string record = ReadFile(out_ / "hunt-replay-001.txt");
  EXPECT_NE(record.find("\nkey #110\n"), std::string::npos) << record;
  EXPECT_EQ(record.find("\nkey #101\n"), std::string::npos) << record;
  ExpectTheRecordRemakesTheScreenshot(out_);
}

TEST(RecordWindow, AWrongOrDamagedRecordIsSaidBeforeAnyWindow) {
  const fs::path dir = ScratchDir();
  WriteFile(dir / "aim.txt",
            "# replay of aim, recorded in the page; pcrun aim --script\nwait 10\n");
  WriteFile(dir / "damaged.txt", std::string(kHeader) + "wait 10\nkey nosuchkey\n");
  const struct {
    const char* args;
    const char* said;
  } cases[] = {
      {"--resume aim.txt", "aim.txt is a record of aim, not of hunt (aim --resume plays it)"},
      {"--replay damaged.txt", "the record damaged.txt is damaged at line 4: "},
      {"--replay missing.txt", "the record missing.txt cannot be read ("},
  };
  for (const auto& c : cases) {
    const int status =
        Shell("cd '" + dir.string() + "' && env -u DISPLAY timeout 30 " HUNT_PROGRAM " " + c.args +
              " >stdout.txt 2>stderr.txt")
            .code;
    EXPECT_EQ(status, 2) << c.args;
    const std::string error = ReadFile(dir / "stderr.txt");
    EXPECT_TRUE(error.starts_with(std::string("hunt: ") + c.said)) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  }
}

// A record that leaves by the menu's EXIT: the closing animation plays, fast forwarded, and the
// run ends saying that the record ended it.
class RecordEndingTheProgram : public DrivenWindowSuite<RecordEndingTheProgram> {
 protected:
  static void SetUpTestSuite() {
    Drive(HUNT_PROGRAM, "hunt", "xdotool keydown F9\nsleep 3\nxdotool keyup F9\n",
          "--resume " + Record("ending", "until delay 500\nkey e\n").string());
  }
};

TEST_F(RecordEndingTheProgram, IsSaidPlainly) {
  const std::string error = ReadFile(out_ / "stderr.txt");
  EXPECT_NE(error.find("hunt: the record "), std::string::npos) << error;
  EXPECT_NE(error.find(" ends the program, so there is nothing to resume"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace window_fixture
