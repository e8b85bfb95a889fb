#include "platform/hosts/common/game_folder.h"

#include <system_error>

#include "platform/os/user_folders.h"

namespace pc::host {

std::filesystem::path GameFolder(const std::filesystem::path& executable) {
  std::error_code error;
  const std::filesystem::path installed = os::InstalledGameFolder(executable);
  if (!executable.empty() && std::filesystem::is_directory(installed, error)) {
    return installed.lexically_normal();
  }
  const std::filesystem::path source = ZUVMEKO_SOURCE_GAME_DIR;
  if (!source.empty() && std::filesystem::is_directory(source, error)) return source;
  return {};
}

}  // namespace pc::host
