// What the Windows sides of the host calls say when a call fails. Windows only.
#pragma once

#include <windows.h>

#include <string>

namespace pc::os {

// The system's own words for an error code of GetLastError, without the line end.
inline std::string WindowsErrorText(DWORD code) {
  char text[512];
  DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                     MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                        text[length - 1] == '.' || text[length - 1] == ' ')) {
    --length;
  }
  if (length == 0) return "Windows error " + std::to_string(code);
  return std::string(text, length);
}

}  // namespace pc::os
