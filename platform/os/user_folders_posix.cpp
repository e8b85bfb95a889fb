/*
 * Finds the binary through /proc, the pictures relative to it, and the settings by the
 * environment, XDG_CONFIG_HOME before HOME. The folders are only named, not checked or made.
 */
#include <cstdlib>
#include <system_error>

#include "platform/os/user_folders.h"

namespace pc::os {

std::filesystem::path ThisExecutable() {
  std::error_code error;
  // The error-code form gives an empty path where /proc cannot be read, instead of throwing.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

std::filesystem::path InstalledGameFolder(const std::filesystem::path& executable) {
  return executable.parent_path() / ".." / "share" / "zuvmeko" / "game";
}

std::filesystem::path SettingsFolder() {
  // A relative XDG_CONFIG_HOME is ignored, as desktops do: it would move with the working folder.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && std::filesystem::path(config).is_absolute()) {
    return std::filesystem::path(config) / "zuvmeko";
  }
  const char* home = std::getenv("HOME");
  // An empty HOME would make the settings path relative to the working folder.
  if (home == nullptr || *home == '\0') return {};
  return std::filesystem::path(home) / ".config" / "zuvmeko";
}

const char kSettingsFileSaid[] =
    "$XDG_CONFIG_HOME/zuvmeko/settings.ini\n(default ~/.config/zuvmeko/settings.ini)";

}  // namespace pc::os
