#include <unistd.h>

#include "platform/os/console.h"

namespace pc::os {

void UseStartersConsole() {}

bool StartedFromTerminal() {
  return isatty(STDIN_FILENO) || isatty(STDERR_FILENO);
}

bool ConsoleClosesAtEnd() {
  return false;
}

}  // namespace pc::os
