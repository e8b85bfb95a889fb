#include "platform/hosts/window/start_failure.h"

#include <iostream>

#include "platform/hosts/window/message_window.h"

namespace pc::window {

void SayStartFailure(const std::string& program, const std::string& line) {
  std::cerr << line << "\n";
  ShowMessageWindow(program, line, MessageKind::Error);
}

void SayAsked(const std::string& program, const std::string& text) {
  std::cout << text;
  ShowMessageWindow(program, text, MessageKind::Information);
}

}  // namespace pc::window
