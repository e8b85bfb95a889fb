#include "platform/hosts/window/numbered_file.h"

#include <cstdio>
#include <string>

namespace pc::window {

std::filesystem::path NextNumberedFile(const std::filesystem::path& dir, std::string_view stem,
                                       std::string_view extension) {
  for (int n = 1;; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", n);
    std::filesystem::path file = dir / (std::string(stem) + number + std::string(extension));
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return file;
  }
}

}  // namespace pc::window
