// The window's gamepads, from SDL's virtual controllers plugged in before and during a run: each
// program's buttons as its keys and mouse buttons, the chord's actions kept from the program, a pad
// pulled out letting go, and the stick's speed curve.
#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/window/gamepad_input.h"
#include "platform/hosts/window/window_backend.h"
#include "platform/machine/dos.h"
#include "platform/parts/mouse.h"

namespace pc::window {
namespace {

class Program : public Dos {
 public:
  explicit Program(Machine& m) : Dos(m) {}
  using Dos::Delay;
  using Dos::Intr;
  using Dos::KeyPressed;
  using Dos::ReadKey;
};

class GamepadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pad_ = Plug();
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

  // A virtual controller with every button and axis of SDL's gamepad, opened to be driven.
  static SDL_Joystick* Plug() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    return index < 0 ? nullptr : SDL_JoystickOpen(index);
  }

  // Each button pressed and let go over two short Delays.
  static void Tap(Program& p, SDL_Joystick* pad, std::vector<SDL_GameControllerButton> buttons) {
    for (auto b : buttons) SDL_JoystickSetVirtualButton(pad, b, 1);
    p.Delay(30);
    for (auto b : buttons) SDL_JoystickSetVirtualButton(pad, b, 0);
    p.Delay(30);
  }

  static std::vector<uint8_t> Keys(Program& p) {
    std::vector<uint8_t> codes;
    while (p.KeyPressed()) codes.push_back(p.ReadKey());
    return codes;
  }

  static int Run(const std::string& program, const std::function<void(Machine&)>& body) {
    WindowSettings settings;
    settings.program = program;
    WindowBackend backend(settings, false, "none in the test", {12, 0, 0, 0});
    Machine machine(MachineConfig{}, backend);
    return machine.Run(body);
  }

  SDL_Joystick* pad_ = nullptr;
};

TEST_F(GamepadTest, HuntsButtonsAreItsKeysAndMouseButtonsFromEveryPad) {
  std::vector<uint8_t> keys;
  std::vector<uint16_t> held;
  Run("hunt", [&](Machine& m) {
    Program p(m);
    p.Delay(30);  // the pad plugged in before the run is opened
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_DPAD_UP});
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_X});
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
    p.Delay(30);
    held.push_back(m.mouse.Buttons());
    // A second pad, plugged in now, holds the right button with the first's left.
    SDL_Joystick* second = Plug();
    p.Delay(30);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, 1);
    p.Delay(30);
    held.push_back(m.mouse.Buttons());
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, 0);
    p.Delay(30);
    // Back with the left shoulder is the window's mute: the program sees nothing of it.
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER});
    Tap(p, second, {SDL_CONTROLLER_BUTTON_START});
    keys = Keys(p);
  });
  EXPECT_EQ(keys, (std::vector<uint8_t>{0, 72, 13, 27}));
  EXPECT_EQ(held, (std::vector<uint16_t>{1, 3}));
}

TEST_F(GamepadTest, AimsButtonsAndTriggersAreItsKeys) {
  std::vector<uint8_t> keys;
  Run("aim", [&](Machine& m) {
    Program p(m);
    p.Delay(30);
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_A});
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER});
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER});
    for (auto axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
      SDL_JoystickSetVirtualAxis(pad_, axis, 32767);
      p.Delay(30);
      SDL_JoystickSetVirtualAxis(pad_, axis, 0);
      p.Delay(30);
    }
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_X});
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_Y});
    Tap(p, pad_, {SDL_CONTROLLER_BUTTON_START});
    keys = Keys(p);
  });
  EXPECT_EQ(keys, (std::vector<uint8_t>{0, 75, 32, 0, 59, 0, 60, 0, 61, 0, 62, 0, 63, 0, 64, 27}));
}

TEST_F(GamepadTest, TheLeftStickSteersHuntsPointer) {
  int16_t before = 0, after = 0;
  Run("hunt", [&](Machine& m) {
    Program p(m);
    p.Delay(30);
    before = m.mouse.X();
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    p.Delay(300);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    p.Delay(30);
    after = m.mouse.X();
  });
  EXPECT_GT(after - before, 100);
}

TEST_F(GamepadTest, APadPulledOutLetsGoOfAllItHeld) {
  std::vector<uint8_t> keys;
  uint16_t held = 1;
  int16_t after_pull = 0, later = 0;
  Run("hunt", [&](Machine& m) {
    Program p(m);
    p.Delay(30);
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    p.Delay(30);
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_BACK, 1);
    p.Delay(30);
    SDL_Joystick* second = Plug();
    p.Delay(30);
    SDL_JoystickClose(pad_);
    SDL_JoystickDetachVirtual(0);
    p.Delay(30);
    Registers read{};
    read.AX = 3;  // the program reads the mouse, so that a release is let through
    p.Intr(0x33, read);
    p.Delay(30);
    held = m.mouse.Buttons();
    after_pull = m.mouse.X();
    // Back is no longer held: X on the pad left is the program's Enter, not the screenshot.
    Tap(p, second, {SDL_CONTROLLER_BUTTON_X});
    later = m.mouse.X();
    keys = Keys(p);
  });
  EXPECT_EQ(held, 0);
  EXPECT_EQ(later, after_pull);
  EXPECT_EQ(keys, (std::vector<uint8_t>{13}));
}

TEST(PointerSpeed, RestsInTheDeadZoneStepsAtATouchAndSweepsAtFull) {
  EXPECT_EQ(PointerSpeed(0), 0);
  EXPECT_EQ(PointerSpeed(-8000), 0);
  EXPECT_LT(PointerSpeed(9000), 15);
  EXPECT_GT(PointerSpeed(9000), 0);
  EXPECT_GT(PointerSpeed(32767), 640);
  EXPECT_EQ(PointerSpeed(-32767), -PointerSpeed(32767));
}

}  // namespace
}  // namespace pc::window
