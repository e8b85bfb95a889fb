#include "platform/hosts/window/start_failure.h"

#include <SDL.h>

#include <iostream>

#include "platform/hosts/window/window_title.h"
#include "platform/os/desktop_launch.h"
#include "platform/os/message_box.h"

namespace pc::window {

void SayStartFailure(const std::string& program, const std::string& line) {
  std::cerr << line << "\n";
  if (!os::StartedFromDesktop()) return;
  const std::string title = WindowTitle(program, {});
  if (os::ShowSystemMessageBox(title, line, true)) return;
  const os::BoxHelpersEndWithProgram helpers;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), nullptr);
}

void SayAsked(const std::string& program, const std::string& text) {
  std::cout << text;
  if (!os::StartedFromDesktop()) return;
  const std::string title = WindowTitle(program, {});
  if (os::ShowSystemMessageBox(title, text, false)) return;
  const os::BoxHelpersEndWithProgram helpers;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace pc::window
