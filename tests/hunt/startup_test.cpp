#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/parts/console.h"
#include "platform/parts/heap.h"
#include "tests/helpers/shell.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

struct SecondCase {
  const char* clock;
  const char* written;
  bool runs;
};

class StartSecondTest : public testing::TestWithParam<SecondCase> {};

// The second is written without a line end and the text screen cleared; at second 0 the program
// ends at once with 0, the display never opened and the second left on the console.
TEST_P(StartSecondTest, IsWrittenAndKept) {
  const SecondCase& c = GetParam();
  bool opened = false;
  HuntRun run("clock " + std::string(c.clock) + "\n" + std::string(kToMenu) + std::string(kClose),
              {}, [&](pc::YieldReason, uint32_t, const hunt::GameState&, pc::Machine& m) {
                opened = opened || m.graph.IsOpen();
              });
  EXPECT_EQ(run.exit_code(), 0);
  EXPECT_EQ(run.transcript(), c.written);
  EXPECT_EQ(run.state().StartSecond, std::stoi(c.written));
  EXPECT_EQ(opened, c.runs);
  const auto& text = run.machine().console.TextScreen();
  EXPECT_EQ(text[0].ch, c.runs ? ' ' : c.written[0]);
}

INSTANTIATE_TEST_SUITE_P(Seconds, StartSecondTest,
                         testing::Values(SecondCase{"10:20:30.00", "30", true},
                                         SecondCase{"23:59:59.99", "59", true},
                                         SecondCase{"08:00:01.50", "1", true},
                                         SecondCase{"08:00:00.00", "0", false}));

TEST(StartUp, LeavesTheMenuPictureTheBeamsReadyAndTheMouseConfined) {
  HuntRun run(std::string(kToMenu) + "mouse 700 0\n" + std::string(kNextPass) +
              std::string(kClose));
  const hunt::GameState& s = run.state();
  EXPECT_EQ(s.GreenBeamReady, 1);
  EXPECT_EQ(s.BlueBeamReady, 1);
  EXPECT_EQ(s.GreenBeamShots, 0);
  EXPECT_EQ(s.BlueBeamShots, 0);
  EXPECT_EQ(s.LoopStep, 480);
  EXPECT_EQ(s.BusyCount, 5000);
  EXPECT_EQ(run.mouse_registers().CX, 631);
  EXPECT_EQ(run.mouse_registers().DX, 12);
  EXPECT_EQ(s.CrossX, 623);
  EXPECT_EQ(s.CrossY, 4);
}

std::string Missing(const std::string& name) {
  return "A(z) " + name + " nev\x96 f\xA0jl nem l\x82tezik!";
}

// The loader's message at the top-left corner, in colour 4 and at size 2 as the title left them.
std::vector<uint8_t> MessageBlock(const std::string& name, int16_t x1, int16_t y1, int16_t x2,
                                  int16_t y2) {
  return ReferenceBlock(
      [&](Painter& d) {
        d.SetColor(4);
        d.SetTextStyle(pc::DefaultFont, pc::HorizDir, 2);
        d.OutTextXY(0, 0, Missing(name));
      },
      x1, y1, x2, y2);
}

std::vector<uint8_t> Bytes(std::span<const uint8_t> block) {
  return {block.begin(), block.end()};
}

// Without its file each picture's blocks hold the loader's message instead, and the game runs.
TEST(MissingPictures, TheBlocksHoldTheLoadersMessage) {
  RunOptions options;
  options.dir = ScratchDir();
  HuntRun run(std::string(kToMenu) + std::string(kClose), options);
  ASSERT_EQ(run.exit_code(), 0);
  const hunt::GameState& s = run.state();
  EXPECT_EQ(Bytes(s.MonsterImages[0]), MessageBlock("s1.bmp", 150, 1, 1, 100));
  EXPECT_EQ(Bytes(s.MonsterImages[1]), MessageBlock("s2.bmp", 150, 1, 1, 100));
  EXPECT_EQ(Bytes(s.MonsterImages[2]), MessageBlock("s3.bmp", 150, 1, 1, 100));
  EXPECT_EQ(Bytes(s.MonsterImages[3]), MessageBlock("s4.bmp", 150, 1, 1, 100));
  EXPECT_EQ(Bytes(s.MenuTiles[0]), MessageBlock("menu.bmp", 0, 0, 213, 240));
  EXPECT_EQ(Bytes(s.MenuTiles[1]), MessageBlock("menu.bmp", 213, 0, 426, 240));
  EXPECT_EQ(Bytes(s.MenuTiles[2]), MessageBlock("menu.bmp", 418, 0, 640, 240));
  EXPECT_EQ(Bytes(s.MenuTiles[5]), MessageBlock("menu.bmp", 418, 240, 640, 480));
}

// The credits show the message in the card's colour 15 at size 1, the card over the middle.
TEST(MissingPictures, TheCreditsRunOnTheMessage) {
  RunOptions options;
  options.dir = ScratchDir({"ZUVMEKO.bmp", "s1.bmp", "s2.bmp", "s3.bmp", "s4.bmp", "menu.bmp"});
  HuntRun run(
      std::string(kToMenu) + "key c\nuntil delay 1000\nuntil keywait\n" + std::string(kClose),
      options);
  const ScreenPixels expected = Reference([](Painter& d) {
    d.SetColor(15);
    d.OutTextXY(0, 0, Missing("kvp.bmp"));
  });
  EXPECT_EQ(DifferingPixels(run, expected, 0, 0, pc::kScreenWidth - 1, 200), 0);
}

struct HeapCase {
  size_t bytes;
  bool enough;
};

class SmallHeapTest : public testing::TestWithParam<HeapCase> {};

// The blocks of start-up come to about 190 KB; a heap that cannot give one stops the program.
TEST_P(SmallHeapTest, StopsWith203) {
  RunOptions options;
  options.heap_bytes = GetParam().bytes;
  HuntRun run(std::string(kToMenu) + std::string(kClose), options);
  if (GetParam().enough) {
    EXPECT_EQ(run.exit_code(), 0);
    EXPECT_EQ(run.transcript(), "30");
  } else {
    EXPECT_EQ(run.exit_code(), 203);
    EXPECT_EQ(run.transcript(), "30Runtime error 203 at 0000:00CB.\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Heaps, SmallHeapTest,
                         testing::Values(HeapCase{200, false}, HeapCase{1000, false},
                                         HeapCase{20'000, false}, HeapCase{150'000, false},
                                         HeapCase{189'000, false}, HeapCase{190'000, true}));

// Start-up fits and the credits' two card blocks do not.
TEST(SmallHeap, TheCreditsStopWith203) {
  HuntRun full(std::string(kToMenu) + std::string(kClose));
  RunOptions options;
  options.heap_bytes = full.machine().heap.Used() + 2000;
  HuntRun menu(std::string(kToMenu) + std::string(kNextPass) + std::string(kClose), options);
  EXPECT_EQ(menu.exit_code(), 0);
  HuntRun credits(std::string(kToMenu) + "key c\nwait 5000\n" + std::string(kClose), options);
  EXPECT_EQ(credits.exit_code(), 203);
}

// pcrun runs the game from its folder, as the README shows, and ends the start second's line.
TEST(Pcrun, RunsTheGameToItsClosing) {
  const auto dir = ScratchDir();
  const auto script = dir / "menu.txt";
  pc::testing::WriteFile(script, "until delay 500\nmouse 540 194\nwait 1000\nkey e\n");
  const pc::testing::ShellOutcome run =
      pc::testing::Shell(std::string("cd " SOURCE_DIR "/game && ") + PCRUN +
                         " hunt --clock 10:20:30.00 --script " + script.string());
  EXPECT_EQ(run.out, "30\n");
  EXPECT_EQ(run.code, 0);
}

}  // namespace
}  // namespace hunt_test
