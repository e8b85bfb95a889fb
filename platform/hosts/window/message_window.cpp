#include "platform/hosts/window/message_window.h"

#include <SDL.h>

#include "platform/hosts/window/window_title.h"
#include "platform/os/desktop_launch.h"
#include "platform/os/message_box.h"

namespace pc::window {
namespace {

// Words broken into lines of about `width` characters, for a message window that would otherwise
// be as wide as the whole text.
std::string Wrapped(const std::string& words, size_t width) {
  std::string out;
  size_t line = 0;
  for (size_t at = 0; at < words.size();) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    if (line > 0 && line + 1 + (end - at) > width) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out.append(words, at, end - at);
    line += end - at;
    at = end + 1;
  }
  return out;
}

// Each of the text's lines wrapped.
std::string EachLineWrapped(const std::string& text, size_t width) {
  std::string out;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out += Wrapped(text.substr(at, end - at), width);
    if (end < text.size()) out += '\n';
    at = end + 1;
  }
  return out;
}

}  // namespace

void ShowMessageWindow(const std::string& program, const std::string& text, MessageKind kind) {
  if (!os::StartedFromDesktop()) return;
  const std::string title = WindowTitle(program, {});
  const bool error = kind == MessageKind::Error;
  if (os::ShowSystemMessageBox(title, text, error)) return;
  const os::BoxHelpersEndWithProgram helpers;
  SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, title.c_str(),
                           EachLineWrapped(text, 64).c_str(), nullptr);
}

}  // namespace pc::window
