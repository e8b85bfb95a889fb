/*
 * Renames within one file system; between two, rename fails and the reason goes to `error`.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/file_replace.h"

namespace pc::os {

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace pc::os
