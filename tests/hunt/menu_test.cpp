/*
 * Plays the game by script up to its menu and checks what keys, clicks, pointer positions and the
 * changing ellipse lead to from there. Each script starts with kToMenu, adds the input under test
 * and ends with kClose. The yield callbacks take a delay of 500 ms as a menu pass, and the first
 * one tells them that the menu is reached. AfterMenu turns the later delays into a Next for the
 * key and click tests; the other checks read the game state, at the end of the run or, for the
 * hand-over to the hunt, in the middle of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

struct Outcome {
  Next next = Next::Menu;
  int exit_code = -1;
};

// Where the game went after the first menu pass.
Outcome AfterMenu(const std::string& script) {
  bool in_menu = false;
  std::vector<uint32_t> delays;
  // The long wait lets the next screen go through its own delays before kClose ends the run, as
  // the delays are all that NextFrom gets to see.
  HuntRun run(std::string(kToMenu) + script + "wait 20000\n" + std::string(kClose), {},
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState&, pc::Machine&) {
                if (why != pc::YieldReason::DelayBegins) return;
                // Recorded before the flag is set, so the 500 that shows the menu is reached stays
                // out of the list: delays of 500, 500, 10 give 500, 10.
                if (in_menu) delays.push_back(ms);
                if (ms == 500) in_menu = true;
              });
  return {NextFrom(delays), run.exit_code()};
}

struct KeyCase {
  const char* keys;
  Next next;
};

class MenuKeyTest : public testing::TestWithParam<KeyCase> {};

// Keys are case-sensitive; a key that breaks the 0 6 2 3 sequence is tested only against the
// later steps.
TEST_P(MenuKeyTest, LeadsToItsScreen) {
  const Outcome outcome = AfterMenu("key " + std::string(GetParam().keys) + "\n");
  EXPECT_EQ(outcome.next, GetParam().next);
  EXPECT_EQ(outcome.exit_code, 0);
}

// In "0 2 3" the 2 comes where 6 was due but still fits the next step, so the 3 starts the hunt.
// In "0 n" and "0 6 c" the last key would work alone but fits no later step, so the menu stays.
// Escape closes from inside the sequence too.
INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest,
                         testing::Values(KeyCase{"n", Next::Hunt}, KeyCase{"3", Next::Hunt},
                                         KeyCase{"2 3", Next::Hunt}, KeyCase{"6 2 3", Next::Hunt},
                                         KeyCase{"0 6 2 3", Next::Hunt},
                                         KeyCase{"0 2 3", Next::Hunt}, KeyCase{"c", Next::Credits},
                                         KeyCase{"e", Next::Closing}, KeyCase{"esc", Next::Closing},
                                         KeyCase{"0 esc", Next::Closing},
                                         KeyCase{"0 6 2 esc", Next::Closing},
                                         KeyCase{"0 n", Next::Menu}, KeyCase{"0 6 c", Next::Menu},
                                         KeyCase{"N", Next::Menu}, KeyCase{"E", Next::Menu},
                                         KeyCase{"C", Next::Menu}, KeyCase{"o", Next::Menu},
                                         KeyCase{"0 6 2", Next::Menu}, KeyCase{"up", Next::Menu}));

// A running menu would make about ten passes of 500 ms in the 5000 ms wait. None may be counted,
// because after 0 and 6 the game is held up reading the next key.
TEST(MenuKeys, TheSequenceWaitsForEachKeyAndTheMenuStandsStill) {
  int passes_waiting = 0;
  bool in_menu = false;
  HuntRun run(std::string(kToMenu) + "key 0 6\nwait 5000\n" + std::string(kClose), {},
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState&, pc::Machine&) {
                if (why == pc::YieldReason::DelayBegins && ms == 500) {
                  if (in_menu) ++passes_waiting;
                  in_menu = true;
                }
              });
  EXPECT_EQ(run.exit_code(), 0);
  EXPECT_EQ(passes_waiting, 0);
  EXPECT_EQ(run.state().LastKey, '6');
}

// The buttons value is a bit mask: 1 fires blue, 2 fires green, and 3 is both held together.
struct ClickCase {
  int x, y;  // the pointer
  int buttons;
  Next next;
  int16_t blue_shots, green_shots;
};

class MenuClickTest : public testing::TestWithParam<ClickCase> {};

// A button fires its beam first, then acts on the item under the crosshair; OPTIONS does nothing
// and neither does a click with both buttons.
TEST_P(MenuClickTest, FiresThenActsOnTheItem) {
  const ClickCase& c = GetParam();
  // The pointer is in place before the button goes down, and the button is let go after one pass,
  // so a case expects one shot at most.
  const std::string script = "mouse " + std::to_string(c.x) + " " + std::to_string(c.y) +
                             "\nbuttons " + std::to_string(c.buttons) + "\n" +
                             std::string(kNextPass) + "buttons 0\n";
  const Outcome outcome = AfterMenu(script);
  EXPECT_EQ(outcome.next, c.next);

  // A second, shorter run reads the shots, since AfterMenu plays on for 20000 ms and the next
  // screen could change the counters.
  HuntRun run(std::string(kToMenu) + script + std::string(kClose));
  EXPECT_EQ(run.state().BlueBeamShots, c.blue_shots);
  EXPECT_EQ(run.state().GreenBeamShots, c.green_shots);
}

// The last three cases miss NEW GAME to the left, to the right and below, at y 225 between it and
// OPTIONS. The beam is still fired there, but the menu stays.
INSTANTIATE_TEST_SUITE_P(Items, MenuClickTest,
                         testing::Values(ClickCase{540, 194, 1, Next::Hunt, 1, 0},
                                         ClickCase{540, 194, 2, Next::Hunt, 0, 1},
                                         ClickCase{540, 194, 3, Next::Menu, 0, 0},
                                         ClickCase{540, 269, 1, Next::Menu, 1, 0},
                                         ClickCase{540, 334, 1, Next::Credits, 1, 0},
                                         ClickCase{540, 404, 2, Next::Closing, 0, 1},
                                         ClickCase{440, 194, 1, Next::Menu, 1, 0},
                                         ClickCase{620, 194, 1, Next::Menu, 1, 0},
                                         ClickCase{540, 225, 1, Next::Menu, 1, 0}));

struct HandOverCase {
  int passes;  // menu passes before the start
  const char* start;
  int16_t target_y, target_visible, ellipse_colour_zero;
};

class HandOverTest : public testing::TestWithParam<HandOverCase> {};

// A click on NEW GAME clears what the ellipse left in the monster's variables; a key hands them
// over as they are: during a growing phase the hunt begins as if a monster stood there.
TEST_P(HandOverTest, TheHuntFindsTheEllipsesValues) {
  const HandOverCase& c = GetParam();
  std::string script(kToMenu);
  // Counting starts at 1 because kToMenu has already brought the first pass: 45 passes add
  // kNextPass 44 times.
  for (int i = 1; i < c.passes; ++i) script += std::string(kNextPass);
  script += std::string(c.start) + "\n" + std::string(kNextPass) + "buttons 0\n";
  // The intro's circles wait 10 ms each; nothing in the menu does.
  std::optional<hunt::GameState> at_intro;
  bool in_menu = false;
  HuntRun run(script + "until keywait\n" + std::string(kClose), {},
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState& state, pc::Machine&) {
                if (why != pc::YieldReason::DelayBegins) return;
                if (ms == 500) in_menu = true;
                // Only the first 10 ms delay is copied, so the state is the one the intro starts
                // with, before the hunt changes it.
                if (in_menu && ms == 10 && !at_intro) at_intro = state;
              });
  ASSERT_TRUE(at_intro);
  EXPECT_EQ(at_intro->TargetY, c.target_y);
  EXPECT_EQ(at_intro->TargetVisible, c.target_visible);
  EXPECT_EQ(at_intro->EllipseColour == 0, c.ellipse_colour_zero != 0);
  EXPECT_EQ(at_intro->XInRange, 0);
  EXPECT_EQ(at_intro->ShownCount, 0);
  // With the growing ellipse's flag no monster is shown.
  EXPECT_EQ(run.state().ShownCount, c.target_visible == 1 ? 0 : 1);
}

// The radius starts at 45, so pass 1 leaves 44. Pass 44 draws 2, the smallest, and pass 45 draws 3
// and leaves 4 with the growing flag at 1.
INSTANTIATE_TEST_SUITE_P(Start, HandOverTest,
                         testing::Values(HandOverCase{1, "mouse 540 194\nbuttons 1", 0, 0, 1},
                                         HandOverCase{1, "key n", 44, 0, 0},
                                         HandOverCase{45, "key n", 4, 1, 0},
                                         HandOverCase{45, "key 3", 4, 1, 0},
                                         HandOverCase{45, "mouse 540 194\nbuttons 2", 0, 0, 1}));

struct ColumnCase {
  std::vector<int> pointer_x;  // a pass at each, the pointer at y 300
  int16_t in_column;
};

class MenuColumnTest : public testing::TestWithParam<ColumnCase> {};

// The crosshair's x is the pointer's less 8, so 459 gives 451, inside the column, and 457 gives
// 449, outside. At 458 it is exactly 450 and the old value stays: 1 after 459, 0 when nothing came
// before. The right end is inclusive: 608 gives 600, still inside, and 609 is out.
TEST_P(MenuColumnTest, KeepsItsValueAtExactly450) {
  std::string script(kToMenu);
  for (int x : GetParam().pointer_x) {
    script += "mouse " + std::to_string(x) + " 300\n" + std::string(kNextPass);
  }
  // The last position gets a second pass, so a value kept at 450 must survive a repeat as well.
  script += std::string(kNextPass);
  HuntRun run(script + std::string(kClose));
  EXPECT_EQ(run.state().InMenuColumn, GetParam().in_column);
}

INSTANTIATE_TEST_SUITE_P(Column, MenuColumnTest,
                         testing::Values(ColumnCase{{459}, 1}, ColumnCase{{459, 458}, 1},
                                         ColumnCase{{458}, 0}, ColumnCase{{457}, 0},
                                         ColumnCase{{459, 457}, 0}, ColumnCase{{608}, 1},
                                         ColumnCase{{609}, 0}));

}  // namespace
}  // namespace hunt_test
