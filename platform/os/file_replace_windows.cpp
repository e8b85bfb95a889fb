/*
 * Moves with write-through, so success is returned only once the move is on the disk; a target on
 * another volume fails, as no copying is allowed.
 */
#include <windows.h>

#include "platform/os/file_replace.h"
#include "platform/os/windows_error.h"

namespace pc::os {

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  error = WindowsErrorText(GetLastError());
  return false;
}

}  // namespace pc::os
