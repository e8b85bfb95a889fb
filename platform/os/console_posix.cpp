#include "platform/os/console.h"

namespace pc::os {

void UseStartersConsole() {}

}  // namespace pc::os
