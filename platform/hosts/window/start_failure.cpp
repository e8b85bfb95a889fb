#include "platform/hosts/window/start_failure.h"

#include <SDL.h>

#include <iostream>

#include "platform/hosts/common/window_title.h"
#include "platform/os/console.h"

namespace pc::window {

void SayStartFailure(const std::string& program, const std::string& line) {
  std::cerr << line << "\n";
  if (os::StartedFromTerminal()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, host::WindowTitle(program, {}).c_str(),
                           line.c_str(), nullptr);
}

void SayAsked(const std::string& program, const std::string& text) {
  std::cout << text;
  if (os::StartedFromTerminal()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, host::WindowTitle(program, {}).c_str(),
                           text.c_str(), nullptr);
}

}  // namespace pc::window
