// The mouse interface: the report on the panel with and without a driver, and the register traffic
// of the four operations.
#include <gtest/gtest.h>

#include <string>

#include "hunt/mouse.h"
#include "hunt/panel.h"
#include "platform/graph/graph.h"
#include "platform/parts/clock.h"
#include "platform/parts/mouse.h"
#include "tests/hunt/test_machine.h"

namespace hunt_modules {
namespace {

// The letter after \x94 is written as \x64 because a hex escape takes in every hex digit that
// follows; a plain d there would become part of the escape.
const std::string kWorks = "Eg\x82r m\x81k\x94\x64ik";
const std::string kMissing = "Eg\x82r nem m\x81k\x94\x64ik";

// What the screen shows with the panel, and with the report on it.
Screen PanelScreen(const std::string& report) {
  // The expected screen is drawn on a machine of its own, so a test can compare every pixel. An
  // empty report gives the bare panel, which is what must remain after the wipe.
  TestMachine t;
  EXPECT_EQ(t.RunGraphics([&](pc::Machine& m) {
    m.graph.SetTextStyle(pc::DefaultFont, pc::HorizDir, 2);
    hunt::Panel(m).DrawPanel(208, 5);
    if (!report.empty()) {
      m.graph.SetColor(0);
      m.graph.OutTextXY(250, 24, report);
    }
  }),
            0);
  return t.screen();
}

struct InitCase {
  bool driver;
  std::string report;
};

TEST(MouseInit, ReportsForASecondOnThePanelThenWipesIt) {
  for (const InitCase& c : {InitCase{true, kWorks}, InitCase{false, kMissing}}) {
    TestMachine t(TestMachine::Settings{.mouse = c.driver});
    double began = 0, ended = 0;
    ASSERT_EQ(t.RunGraphics([&](pc::Machine& m) {
      // The style must match the one in PanelScreen, or the report would differ in size and the
      // screens could not be equal.
      m.graph.SetTextStyle(pc::DefaultFont, pc::HorizDir, 2);
      hunt::Panel panel(m);
      hunt::Mouse mouse(m, panel);
      // Both times come from the machine's clock; the backend never waits, so the second costs the
      // test no real time.
      began = m.clock.NowMs();
      mouse.MouseInit();
      ended = m.clock.NowMs();
    }),
              0);
    // This has to be an ASSERT, as the next line reads element 0.
    ASSERT_EQ(t.screens_at_delay().size(), 1u) << c.report;
    EXPECT_TRUE(t.screens_at_delay()[0] == PanelScreen(c.report)) << c.report;
    EXPECT_TRUE(t.screen() == PanelScreen("")) << c.report;
    EXPECT_GE(ended - began, 1000.0);
    const auto& s = t.machine().graph.state();
    EXPECT_EQ(s.colour, 0);
    EXPECT_EQ(s.fill_colour, 3);
  }
}

TEST(MouseInit, WithADriverSetsTheDefaultRangeAndPositionAndShowsTheCursor) {
  TestMachine t;
  pc::Registers regs;
  ASSERT_EQ(t.RunGraphics([&](pc::Machine& m) {
    // Moved away first, so that the position 2, 2 found later must come from MouseInit.
    m.mouse.MoveTo(300, 300);
    hunt::Panel panel(m);
    hunt::Mouse mouse(m, panel);
    mouse.MouseInit();
    // Copied out because the Mouse object ends with the lambda, while the driver lives on in the
    // machine.
    regs = mouse.MouseRegs;
  }),
            0);
  pc::MouseDriver& driver = t.machine().mouse;
  EXPECT_TRUE(driver.CursorShown());
  EXPECT_EQ(driver.X(), 2);
  EXPECT_EQ(driver.Y(), 2);
  EXPECT_EQ(regs.AX, 1);
  driver.MoveTo(1000, 1000);
  EXPECT_EQ(driver.X(), 638);
  EXPECT_EQ(driver.Y(), 478);
  driver.MoveTo(-5, -5);
  EXPECT_EQ(driver.X(), 2);
  EXPECT_EQ(driver.Y(), 2);
}

TEST(MouseInit, WithoutADriverLeavesTheRegistersAsTheyWentOut) {
  TestMachine t(TestMachine::Settings{.mouse = false});
  pc::Registers after_init, after_read;
  ASSERT_EQ(t.RunGraphics([&](pc::Machine& m) {
    hunt::Panel panel(m);
    hunt::Mouse mouse(m, panel);
    mouse.MouseInit();
    after_init = mouse.MouseRegs;
    mouse.MouseSetWindow(12, 12, 631, 472);
    mouse.MouseSetPos(320, 240);
    mouse.MouseHide();
    // The read, function 3, is sent by hand through the same registers. With no driver to answer,
    // CX and DX still hold the 320 and 240 of MouseSetPos, which a caller would take for the
    // pointer's position.
    mouse.MouseRegs.AX = 3;
    m.mouse.Interrupt(mouse.MouseRegs);
    after_read = mouse.MouseRegs;
  }),
            0);
  EXPECT_EQ(after_init, (pc::Registers{1, 0, 0, 0}));
  EXPECT_EQ(after_read, (pc::Registers{3, 0, 320, 240}));
}

TEST(Mouse, SetWindowSetPosAndHideReachTheDriver) {
  TestMachine t;
  pc::Registers after_window, after_pos, after_hide;
  ASSERT_EQ(t.RunGraphics([&](pc::Machine& m) {
    hunt::Panel panel(m);
    hunt::Mouse mouse(m, panel);
    mouse.MouseInit();
    mouse.MouseSetWindow(12, 12, 631, 472);
    after_window = mouse.MouseRegs;
    mouse.MouseSetPos(320, 240);
    after_pos = mouse.MouseRegs;
    mouse.MouseHide();
    after_hide = mouse.MouseRegs;
  }),
            0);
  // The window takes one call for each axis, and the vertical one, function 8, comes last: CX is
  // left with the lower y, 12, and DX with the upper y, 472.
  EXPECT_EQ(after_window.AX, 8);
  EXPECT_EQ(after_window.CX, 12);
  EXPECT_EQ(after_window.DX, 472);
  EXPECT_EQ(after_pos.AX, 4);
  EXPECT_EQ(after_pos.CX, 320);
  EXPECT_EQ(after_pos.DX, 240);
  EXPECT_EQ(after_hide.AX, 2);
  pc::MouseDriver& driver = t.machine().mouse;
  EXPECT_FALSE(driver.CursorShown());
  EXPECT_EQ(driver.X(), 320);
  EXPECT_EQ(driver.Y(), 240);
  // Each move goes past the upper limit on one axis and the lower limit on the other, so two moves
  // test all four limits.
  driver.MoveTo(1000, 0);
  EXPECT_EQ(driver.X(), 631);
  EXPECT_EQ(driver.Y(), 12);
  driver.MoveTo(0, 1000);
  EXPECT_EQ(driver.X(), 12);
  EXPECT_EQ(driver.Y(), 472);
}

}  // namespace
}  // namespace hunt_modules
