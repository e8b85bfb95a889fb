// The screen as it shows now, as a picture: the graphics screen (640x480, colour numbers and the
// colours they show through the palette) while the mode is open, else the 80x25 text screen drawn
// in its 8x16 font (640x400). The window presents it and the screenshots write it as a PNG.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/support/colour.h"

namespace pc {

class Machine;

struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> index;      // width * height, row by row
  std::array<Rgb8, 16> colours{};  // what each index shows
};

ScreenPicture ComposeScreenPicture(const Machine& machine);

// The sixteen colours a VGA shows by default, in 8-bit components.
std::array<Rgb8, 16> DefaultColours();

// The frame as an 8-bit indexed PNG (platform/support/png.h): pixel values are the indices, the
// palette their colours. Empty when the image data cannot be compressed.
std::string EncodePng(const ScreenPicture& frame);
// Writes it whole or not at all (see WriteWholeFile); on failure says why in `error` when set.
bool WritePng(const ScreenPicture& frame, const std::filesystem::path& file,
              std::string* error = nullptr);

}  // namespace pc
