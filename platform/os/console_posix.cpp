#include "platform/os/console.h"

namespace pc::os {

void UseStartersConsole() {}

bool ConsoleClosesAtEnd() {
  return false;
}

}  // namespace pc::os
