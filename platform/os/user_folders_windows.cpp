/*
 * Finds the binary by its module's file name, the pictures in the folder beside it, and the
 * settings under APPDATA.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/os/user_folders.h"

namespace pc::os {

std::filesystem::path ThisExecutable() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A name cut short returns the whole buffer size, so only a smaller length is complete;
    // otherwise the buffer doubles, from 260 to 520 and on.
    if (length < name.size()) return std::filesystem::path(name.substr(0, length));
    name.resize(name.size() * 2);
  }
}

std::filesystem::path InstalledGameFolder(const std::filesystem::path& executable) {
  return executable.parent_path() / "game";
}

std::filesystem::path SettingsFolder() {
  const wchar_t* app_data = _wgetenv(L"APPDATA");
  // An empty APPDATA is not absolute either, so it counts as none.
  if (app_data == nullptr || !std::filesystem::path(app_data).is_absolute()) return {};
  return std::filesystem::path(app_data) / "zuvmeko";
}

const char kSettingsFileSaid[] = "%APPDATA%\\zuvmeko\\settings.ini";

}  // namespace pc::os
