/*
 * Opens by the path's wide name; the "b" keeps line ends from being translated.
 */
#include "platform/os/file_open.h"

namespace pc::os {

std::FILE* OpenToRead(const std::filesystem::path& file) {
  return _wfopen(file.c_str(), L"rb");
}

std::FILE* OpenToWrite(const std::filesystem::path& file) {
  return _wfopen(file.c_str(), L"wb");
}

}  // namespace pc::os
