// Opening a file to read or write by its path, whatever characters the path holds: POSIX takes its
// bytes, Windows its UTF-16 (a narrow name there is read in the system's code page, not UTF-8).
#pragma once

#include <cstdio>
#include <filesystem>

namespace pc::os {

// The file at `file` open to read bytes as they are; null, with errno set, when it cannot be.
std::FILE* OpenToRead(const std::filesystem::path& file);

// The file at `file`, made or emptied, open to write bytes as they are; null, with errno set, when
// it cannot be.
std::FILE* OpenToWrite(const std::filesystem::path& file);

}  // namespace pc::os
