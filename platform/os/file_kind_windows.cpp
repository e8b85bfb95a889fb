#include <windows.h>

#include <string>
#include <string_view>

#include "platform/os/file_kind.h"

namespace pc::os {

const char kNeverReplacedSaid[] = "a folder, device, pipe, link or junction";
namespace {

// Windows names its devices (NUL, CON, COM1, in any folder) and pipes under \\.\ once a path is
// made whole.
std::wstring WholePath(const std::filesystem::path& file) {
  std::wstring whole(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(file.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
    if (length == 0) return {};
    // On success the length leaves out the terminating null; on a buffer too small it is the size
    // needed with the null, so the next round can fit.
    if (length < whole.size()) return whole.substr(0, length);
    whole.resize(length);
  }
}

}  // namespace

FileKind KindAt(const std::filesystem::path& file) {
  const std::wstring whole = WholePath(file);
  // Pipes come first, since their prefix also passes the device test below.
  if (std::wstring_view(whole).starts_with(L"\\\\.\\pipe\\")) return FileKind::Fifo;
  if (std::wstring_view(whole).starts_with(L"\\\\.\\")) return FileKind::Device;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::None;
  // Tested before the folder bit, because a junction carries both.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileKind::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return FileKind::Device;
  return FileKind::Regular;
}

}  // namespace pc::os
