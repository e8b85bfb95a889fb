#include "platform/window/window.h"
int pc::window::RunInWindow(const std::string&, const std::function<void(Machine&)>&) { return 1; }
