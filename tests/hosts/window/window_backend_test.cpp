// The window backend without a window: SDL's event queue fed by hand, a machine run on it.
#include "platform/hosts/window/window_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/hosts/window/host_actions.h"
#include "platform/machine/dos.h"
#include "platform/parts/clock.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::window {
namespace {

class Program : public Dos {
 public:
  explicit Program(Machine& m) : Dos(m) {}
  using Dos::Delay;
  using Dos::KeyPressed;
  using Dos::ReadKey;
};

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }

  static void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }

  // Runs a program on a window backend that has no window; gives its exit code.
  static int Run(const std::function<void(Machine&)>& program) {
    WindowSettings settings;
    settings.program = "test";
    settings.out_dir = pc::testing::ScratchDir();  // for the screenshots and records of host keys
    WindowBackend backend(settings, false, "none in the test", {12, 0, 0, 0});
    Machine machine(MachineConfig{}, backend);
    return machine.Run(program);
  }
};

TEST_F(WindowBackendTest, KeysTypedDuringADelayAreBufferedAsPcCodes) {
  PushKey(SDLK_UP);
  PushText("\xC3\xA9");             // é
  PushKey(SDLK_RETURN, KMOD_LALT);  // the window's own: not passed on
  PushKey(SDLK_d, KMOD_LALT);
  PushText("d");  // the text of Alt+D is not a character
  PushKey(SDLK_ESCAPE);
  std::vector<uint8_t> codes;
  Run([&](Machine& m) {
    Program p(m);
    p.Delay(20);
    while (p.KeyPressed()) codes.push_back(p.ReadKey());
  });
  EXPECT_EQ(codes, (std::vector<uint8_t>{0, 72, 0x82, 0, 32, 27}));
}

// Every key of the window's actions is the window's: none reaches the program. Each is pressed and
// let go twice, so that what it turns on is off again.
TEST_F(WindowBackendTest, HostKeysAreNotPassedOn) {
  for (const HostActionRow& row : kHostActions) {
    for (const HostKeyBinding& binding : row.keys) {
      if (binding.key == SDLK_UNKNOWN) continue;
      const Uint16 mod = binding.alt ? KMOD_LALT : KMOD_NONE;
      for (int twice = 0; twice < 2; ++twice) {
        PushKey(binding.key, mod);
        PushKey(binding.key, mod, SDL_KEYUP);
      }
    }
  }
  PushKey(SDLK_F6);
  std::vector<uint8_t> codes;
  Run([&](Machine& m) {
    Program p(m);
    p.Delay(20);
    while (p.KeyPressed()) codes.push_back(p.ReadKey());
  });
  EXPECT_EQ(codes, (std::vector<uint8_t>{0, 64}));  // F6 only
}

TEST_F(WindowBackendTest, PauseStopsTheEmulatedClockUntilPressedAgain) {
  PushKey(SDLK_F8);
  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    PushKey(SDLK_F8);
  });
  const auto start = std::chrono::steady_clock::now();
  int64_t emulated = 0;
  Run([&](Machine& m) {
    Program(m).Delay(100);
    emulated = m.clock.Now();
  });
  release.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(750));
  EXPECT_LT(emulated, 110'000'000);
}

// Held, F9 runs the clock 20 times as fast: a 5 s Delay takes a quarter of a second.
TEST_F(WindowBackendTest, FastForwardWhileHeldRunsAtAMultiple) {
  PushKey(SDLK_F9);
  const auto start = std::chrono::steady_clock::now();
  Run([](Machine& m) { Program(m).Delay(5000); });
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(230));
  EXPECT_LT(took, std::chrono::seconds(1));
}

// With the choice made, losing the focus pauses as F8 does, and its return goes on.
TEST_F(WindowBackendTest, LosingTheFocusPausesWhenChosen) {
  const auto push_focus = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  push_focus(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread back([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    push_focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  WindowSettings settings;
  settings.program = "test";
  settings.choices.pause_unfocused = true;
  WindowBackend backend(settings, false, "none in the test", {12, 0, 0, 0});
  Machine machine(MachineConfig{}, backend);
  const auto start = std::chrono::steady_clock::now();
  int64_t emulated = 0;
  machine.Run([&](Machine& m) {
    Program(m).Delay(100);
    emulated = m.clock.Now();
  });
  back.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(550));
  EXPECT_LT(emulated, 110'000'000);
}

TEST_F(WindowBackendTest, ClosingEndsTheProgramFromAWaitWithZero) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run([](Machine& m) {
              Program(m).Delay(60'000);
              m.Halt(5);
            }),
            0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(WindowBackendTest, ADelayLastsItsRealMilliseconds) {
  const auto start = std::chrono::steady_clock::now();
  Run([](Machine& m) { Program(m).Delay(300); });
  // The machine may end up to the backend's 8 ms of slack ahead of the host.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
}

}  // namespace
}  // namespace pc::window
