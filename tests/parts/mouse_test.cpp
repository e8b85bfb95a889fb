// The mouse driver's function table, with and without a device.
#include "platform/parts/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/parts/clock.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

// One driver call: what goes in and what must come back.
struct Call {
  Registers in;
  Registers out;
};

struct TableCase {
  const char* name;
  std::vector<Call> calls;
};

// Put into BX before a call so that an expected 2 or 0 cannot be a leftover of the input. Where BX
// must survive a call, the same value is expected back.
constexpr uint16_t kUntouched = 0x5A5A;

Registers Regs(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  return {ax, bx, cx, dx};
}

class MouseTableTest : public ::testing::TestWithParam<TableCase> {};

// The calls of a case run in order on one machine, so ranges and positions set by one call hold
// for the later ones. A case is a sequence, and reordering its rows changes what it checks.
TEST_P(MouseTableTest, WithADevice) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  int i = 0;
  for (const Call& call : GetParam().calls) {
    Registers r = call.in;
    m.mouse.Interrupt(r);
    // All four registers are compared, so those a function does not answer in must come back as
    // they went in.
    EXPECT_EQ(r, call.out) << "call " << i;
    ++i;
  }
}

// The same calls must leave the registers alone, the reset included: its AX stays 0 instead of
// becoming 0xFFFF, which is how a program tells that there is no mouse.
TEST_P(MouseTableTest, WithoutADeviceNothingChanges) {
  RecordingBackend backend;
  MachineConfig config;
  config.mouse_present = false;
  Machine m(config, backend);
  for (const Call& call : GetParam().calls) {
    Registers r = call.in;
    m.mouse.Interrupt(r);
    EXPECT_EQ(r, call.in);
  }
  EXPECT_FALSE(m.mouse.CursorShown());
}

// Moves and range settings give nothing back, so their effect is seen through a closing function
// 3, which answers buttons in BX and the position in CX and DX. In the clamping case the move to
// 700, -5 ends at 631, 12: the -5 travels as an unsigned word but must count as negative, or it
// would end at the bottom, 472. The reversed range 600 to 100 works as 100 to 600, so x 50 becomes
// 100. After the reset, x 0 is accepted where the earlier range would have given 2.
INSTANTIATE_TEST_SUITE_P(
    Functions, MouseTableTest,
    ::testing::Values(TableCase{"ResetReportsTwoButtonsAndCentres",
                                {{Regs(0, kUntouched, 7, 8), Regs(0xFFFF, 2, 7, 8)},
                                 {Regs(3, kUntouched, 1, 1), Regs(3, 0, 320, 240)}}},
                      TableCase{"MoveAndRead",
                                {{Regs(4, kUntouched, 100, 50), Regs(4, kUntouched, 100, 50)},
                                 {Regs(3, kUntouched, 0, 0), Regs(3, 0, 100, 50)}}},
                      // A point outside the ranges is moved to the nearest point inside them.
                      TableCase{"MoveOutsideTheRangesIsClamped",
                                {{Regs(7, 0, 12, 631), Regs(7, 0, 12, 631)},
                                 {Regs(8, 0, 12, 472), Regs(8, 0, 12, 472)},
                                 {Regs(4, 0, 700, static_cast<uint16_t>(-5)),
                                  Regs(4, 0, 700, static_cast<uint16_t>(-5))},
                                 {Regs(3, 0, 0, 0), Regs(3, 0, 631, 12)}}},
                      TableCase{"ARangeChangeConfinesThePosition",
                                {{Regs(7, 0, 400, 500), Regs(7, 0, 400, 500)},
                                 {Regs(8, 0, 0, 100), Regs(8, 0, 0, 100)},
                                 {Regs(3, 0, 0, 0), Regs(3, 0, 400, 100)}}},
                      TableCase{"AReversedRangeIsTakenInOrder",
                                {{Regs(7, 0, 600, 100), Regs(7, 0, 600, 100)},
                                 {Regs(4, 0, 50, 240), Regs(4, 0, 50, 240)},
                                 {Regs(3, 0, 0, 0), Regs(3, 0, 100, 240)}}},
                      TableCase{"ResetUndoesRangesAndPosition",
                                {{Regs(7, 0, 2, 638), Regs(7, 0, 2, 638)},
                                 {Regs(4, 0, 2, 2), Regs(4, 0, 2, 2)},
                                 {Regs(0, 0, 0, 0), Regs(0xFFFF, 2, 0, 0)},
                                 {Regs(4, 0, 0, 0), Regs(4, 0, 0, 0)},
                                 {Regs(3, 0, 9, 9), Regs(3, 0, 0, 0)}}},
                      TableCase{"OtherFunctionsChangeNothing",
                                {{Regs(5, 1, 2, 3), Regs(5, 1, 2, 3)},
                                 {Regs(0x21, 1, 2, 3), Regs(0x21, 1, 2, 3)},
                                 {Regs(0xFFFF, 1, 2, 3), Regs(0xFFFF, 1, 2, 3)}}}),
    [](const auto& test) { return std::string(test.param.name); });

// Counting a reset as -1 and a visible cursor as 0, the calls go -1, 0, 0, -1, -2, -1, 0, -1. The
// cursor shows only at 0.
TEST(MouseDriverTest, ShowHideCounter) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  const auto call = [&](uint16_t ax) {
    Registers r{ax, 0, 0, 0};
    m.mouse.Interrupt(r);
  };
  call(0);
  EXPECT_FALSE(m.mouse.CursorShown());
  call(1);
  EXPECT_TRUE(m.mouse.CursorShown());
  call(1);  // the counter stops at 0: one hide hides again
  call(2);
  EXPECT_FALSE(m.mouse.CursorShown());
  call(2);
  call(1);  // two hides need two shows
  EXPECT_FALSE(m.mouse.CursorShown());
  call(1);
  EXPECT_TRUE(m.mouse.CursorShown());
  call(0);
  EXPECT_FALSE(m.mouse.CursorShown());
}

TEST(MouseDriverTest, PointerMovesStayInTheRanges) {
  ScriptedRun run("mouse 1000 -50\nbuttons 3\nwait 1\nmouse 300 200\nbuttons 1");
  std::vector<Registers> reads;
  run.Run([&](Program& p) {
    Registers r{7, 0, 12, 631};
    p.Intr(0x33, r);
    r = {8, 0, 12, 472};
    p.Intr(0x33, r);
    // The first read comes before the script's 1 ms wait is over, so it sees the far point 1000,
    // -50 brought to 631, 12 with both buttons down.
    r = {3, 0, 0, 0};
    p.Intr(0x33, r);
    reads.push_back(r);
    p.Delay(2);
    // AX still holds 3 from the read before, so this repeats the read. The 2 ms delay has let the
    // second move and button change arrive.
    p.Intr(0x33, r);
    reads.push_back(r);
  });
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0], (Registers{3, 3, 631, 12}));
  EXPECT_EQ(reads[1], (Registers{3, 1, 300, 200}));
}

TEST(MouseDriverTest, WithoutADeviceReadsGiveBackWhatWasSet) {
  MachineConfig config;
  config.mouse_present = false;
  ScriptedRun run("mouse 10 10\nbuttons 1", 2'000, config);
  run.Run([](Program& p) {
    Registers r{0, 0, 0, 0};
    p.Intr(0x33, r);
    EXPECT_EQ(r.AX, 0);
    r = {4, 0, 320, 240};
    p.Intr(0x33, r);
    // CX and DX still hold the 320 and 240 of the move, and only AX and BX are set anew. The read
    // leaves them alone, so the program gets its own point back and not the script's 10, 10.
    r.AX = 3;
    r.BX = 0;
    p.Intr(0x33, r);
    EXPECT_EQ(r, (Registers{3, 0, 320, 240}));
  });
}

TEST(MouseDriverTest, OtherInterruptsDoNothing) {
  ScriptedRun run("");
  run.Run([](Program& p) {
    const int64_t before = p.machine().clock.Now();
    Registers r{0, 0, 0, 0};
    p.Intr(0x10, r);
    EXPECT_EQ(r, (Registers{0, 0, 0, 0}));
    // An interrupt other than 0x33 must not cost emulated time either.
    EXPECT_EQ(p.machine().clock.Now(), before);
  });
}

}  // namespace
}  // namespace pc::testing
