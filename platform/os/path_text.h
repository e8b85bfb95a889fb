// Paths carried as text: the command line, scripts and messages hold UTF-8, and a path is made from
// that text, and said in it, alike on every system. POSIX takes a path's bytes as they are; Windows
// converts to and from the UTF-16 its paths hold (its narrow calls would use the system's code
// page, which cannot hold every name), a sequence that is not UTF-8 or UTF-16 becoming U+FFFD.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pc::os {

std::filesystem::path PathOf(std::string_view text);

std::string TextOf(const std::filesystem::path& path);

}  // namespace pc::os
