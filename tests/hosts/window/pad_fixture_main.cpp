// pad_fixture PROGRAM PLAN DIR: hunt or aim in a window with its files in DIR, played by a
// virtual gamepad that a thread of its own plugs in once SDL's game controllers are up and drives
// by PLAN, a line a step: "SECONDS button NAME 0|1" or "SECONDS axis NAME VALUE", SECONDS counted
// from the step before.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "aim/program.h"
#include "hunt/program.h"
#include "platform/hosts/window/window.h"

namespace {

void Drive(const std::string& plan, const std::atomic<bool>& ended) {
  while (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && !ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  SDL_Joystick* pad = index < 0 ? nullptr : SDL_JoystickOpen(index);
  if (pad == nullptr) return;
  std::ifstream in(plan);
  std::string line;
  while (std::getline(in, line) && !ended) {
    std::istringstream words(line);
    double seconds = 0;
    std::string kind, name;
    int value = 0;
    if (!(words >> seconds >> kind >> name >> value)) continue;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    if (kind == "button") {
      SDL_JoystickSetVirtualButton(pad, SDL_GameControllerGetButtonFromString(name.c_str()),
                                   static_cast<Uint8>(value));
    } else {
      SDL_JoystickSetVirtualAxis(pad, SDL_GameControllerGetAxisFromString(name.c_str()),
                                 static_cast<Sint16>(value));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  pc::window::WindowSettings settings;
  settings.program = argv[1];
  std::atomic<bool> ended = false;
  std::thread driver(Drive, std::string(argv[2]), std::cref(ended));
  const int code =
      pc::window::RunInWindow(settings, argv[3], settings.program == "aim" ? aim::Main : hunt::Main,
                              pc::TimeOfDay{12, 0, 30, 0})
          .exit_code;
  ended = true;
  driver.join();
  return code;
}
