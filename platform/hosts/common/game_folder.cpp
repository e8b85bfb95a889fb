/*
 * Looks for the pictures beside the installed binary first, then in the source tree.
 */
#include "platform/hosts/common/game_folder.h"

#include <system_error>

namespace pc::host {

std::filesystem::path GameFolder(const std::filesystem::path& executable) {
  std::error_code error;
  const std::filesystem::path installed =
      executable.parent_path() / ".." / "share" / "zuvmeko" / "game";
  // For /opt/bin/hunt this is /opt/share/zuvmeko/game once normalised. The error_code overload
  // makes an unreadable path count as absent instead of throwing.
  if (!executable.empty() && std::filesystem::is_directory(installed, error)) {
    return installed.lexically_normal();
  }
  const std::filesystem::path source = ZUVMEKO_SOURCE_GAME_DIR;
  if (std::filesystem::is_directory(source, error)) return source;
  return {};
}

std::filesystem::path ThisExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

}  // namespace pc::host
