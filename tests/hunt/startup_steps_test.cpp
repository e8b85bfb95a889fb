// Graphics start-up: the mode it opens, and its console line and exit code when it cannot.
#include <gtest/gtest.h>

#include "hunt/startup.h"
#include "platform/graph/graph.h"
#include "platform/parts/console.h"
#include "tests/hunt/test_machine.h"

namespace hunt_modules {
namespace {

TEST(StartGraphics, OpensThe640x480x16ModeWithNoFiles) {
  TestMachine t;
  // The starting values differ from the expected ones, so a program that ended early could not
  // pass.
  int16_t result = -1, max_x = 0, max_y = 0;
  uint16_t max_colour = 0;
  ASSERT_EQ(t.Run([&](pc::Machine& m) {
    hunt::Startup(m).StartGraphics();
    result = m.graph.GraphResult();
    max_x = m.graph.GetMaxX();
    max_y = m.graph.GetMaxY();
    max_colour = m.graph.GetMaxColor();
  }),
            0);
  // The maxima are the last column, row and colour, each one less than the 640, 480 and 16 of the
  // mode.
  EXPECT_EQ(result, pc::grOk);
  EXPECT_EQ(max_x, 639);
  EXPECT_EQ(max_y, 479);
  EXPECT_EQ(max_colour, 15);
  EXPECT_TRUE(t.machine().graph.IsOpen());
  EXPECT_EQ(t.machine().console.Transcript(), "");
}

TEST(StartGraphics, NoDisplayEndsWith3AndItsLine) {
  TestMachine t(TestMachine::Settings{.display = false});
  // Stays false because StartGraphics ends the program itself, so code after it can rely on an
  // open display.
  bool returned = false;
  EXPECT_EQ(t.Run([&](pc::Machine& m) {
    hunt::Startup(m).StartGraphics();
    returned = true;
  }),
            3);
  EXPECT_FALSE(returned);
  // Searching backwards from position 0 matches only at the start, so the line may go on with more
  // text.
  EXPECT_EQ(t.machine().console.Transcript().rfind("Could not initiate graphic mode", 0), 0u);
}

}  // namespace
}  // namespace hunt_modules
