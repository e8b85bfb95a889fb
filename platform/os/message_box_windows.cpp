#include <windows.h>

#include <string>

#include "platform/os/message_box.h"

namespace pc::os {
namespace {

std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(n > 0 ? n : 0, L'\0');
  if (n > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  }
  return wide;
}

}  // namespace

bool ShowSystemMessageBox(const std::string& title, const std::string& text, bool error) {
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(title).c_str(),
              MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
  return true;
}

// Windows' box runs in this process: there is no helper to end.
BoxHelpersEndWithProgram::BoxHelpersEndWithProgram() = default;
BoxHelpersEndWithProgram::~BoxHelpersEndWithProgram() = default;

}  // namespace pc::os
