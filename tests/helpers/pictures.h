// Picture files for the tests: the fields of tools::BitmapFile, and a whole picture of one colour.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/bitmap_file.h"

namespace pc::testing {

using tools::BitmapEntry;
using tools::BitmapFile;
using tools::BitmapPalette;

// A 4-bit picture in the standard colours, filled with one colour.
void WritePicture(const std::filesystem::path& file, int width, int height, uint8_t colour);

}  // namespace pc::testing
