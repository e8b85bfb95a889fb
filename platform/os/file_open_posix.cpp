/*
 * Passes the path's bytes to fopen unchanged; a failure is its null and errno.
 */
#include "platform/os/file_open.h"

namespace pc::os {

std::FILE* OpenToRead(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "rb");
}

std::FILE* OpenToWrite(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "wb");
}

}  // namespace pc::os
