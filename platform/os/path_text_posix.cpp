#include "platform/os/path_text.h"

namespace pc::os {

std::filesystem::path PathOf(std::string_view text) {
  return std::filesystem::path(std::string(text));
}

std::string TextOf(const std::filesystem::path& path) {
  return path.native();
}

}  // namespace pc::os
