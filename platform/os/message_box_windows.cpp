#include <windows.h>

#include <climits>

#include "platform/os/message_box.h"

namespace pc::os {
namespace {

// The box's wide call shows every letter, as the narrow one would not.
std::wstring Wide(const std::string& text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

}  // namespace

void ShowMessageBox(const std::string& title, const std::string& text, MessageKind kind) {
  MessageBoxW(
      nullptr, Wide(text).c_str(), Wide(title).c_str(),
      MB_OK | MB_SETFOREGROUND | (kind == MessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace pc::os
