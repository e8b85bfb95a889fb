#include <windows.h>

#include "platform/os/desktop_launch.h"

namespace pc::os {

bool StartedFromDesktop() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  const bool err_leads =
      err != nullptr && err != INVALID_HANDLE_VALUE && GetFileType(err) != FILE_TYPE_UNKNOWN;
  return GetConsoleWindow() == nullptr && !err_leads;
}

}  // namespace pc::os
