// Files the host writes (screenshots, replay records, pictures) are written whole or not at all:
// first under a temporary name beside the file, then renamed, so that a failed write leaves no
// half-written file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pc {

// Writes `data` as `file`. On failure gives false, removes what it wrote and, when `error` is set,
// says why there.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view data,
                    std::string* error = nullptr);

}  // namespace pc
