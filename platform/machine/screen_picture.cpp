#include "platform/machine/screen_picture.h"

#include <array>

#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/machine/machine.h"
#include "platform/parts/console.h"
#include "platform/parts/video.h"
#include "platform/support/atomic_file.h"
#include "platform/support/png.h"

namespace pc {
namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;

// Copies the pixels, so later drawing does not alter the picture. The colours are looked up at the
// same moment, through the palette.
ScreenPicture GraphicsFrame(const Video& video) {
  ScreenPicture frame{kScreenWidth, kScreenHeight, {video.pixels.begin(), video.pixels.end()}, {}};
  for (uint8_t c = 0; c < 16; ++c) frame.colours[c] = ToRgb8(video.Shown(c));
  return frame;
}

// The text screen in the 8x16 font and the 16 text colours: the attribute's low nibble is the
// character's colour, its high nibble the cell's background.
ScreenPicture TextFrame(const Console& console) {
  ScreenPicture frame;
  frame.width = Console::kColumns * kCellWidth;
  frame.height = Console::kRows * kCellHeight;
  frame.index.assign(static_cast<size_t>(frame.width) * frame.height, 0);
  frame.colours = DefaultColours();
  const auto& cells = console.TextScreen();
  for (int row = 0; row < Console::kRows; ++row) {
    for (int column = 0; column < Console::kColumns; ++column) {
      const Console::Cell& cell = cells[row * Console::kColumns + column];
      // Sixteen bytes a glyph, one for each pixel row from the top.
      const uint8_t* glyph = kFont8x16[cell.ch];
      for (int gy = 0; gy < kCellHeight; ++gy) {
        for (int gx = 0; gx < kCellWidth; ++gx) {
          // Bit 7 is the leftmost pixel, hence the reversed shift.
          const bool set = (glyph[gy] >> (7 - gx)) & 1;
          // For row 1, column 2, gy 3, gx 4: (16 + 3) * 640 + 16 + 4 = 12180.
          const size_t at =
              static_cast<size_t>(row * kCellHeight + gy) * frame.width + column * kCellWidth + gx;
          // Attribute 0x1E gives colour 14 for set pixels and 1 for the rest.
          frame.index[at] = set ? (cell.attr & 15) : (cell.attr >> 4) & 15;
        }
      }
    }
  }
  return frame;
}

}  // namespace

std::array<Rgb8, 16> DefaultColours() {
  std::array<Rgb8, 16> colours;
  for (uint8_t c = 0; c < 16; ++c) colours[c] = ToRgb8(EgaColour(kDefaultPalette[c]));
  return colours;
}

ScreenPicture ComposeScreenPicture(const Machine& machine) {
  if (machine.graph.IsOpen()) return GraphicsFrame(machine.video);
  return TextFrame(machine.console);
}

std::string EncodePng(const ScreenPicture& frame) {
  return IndexedPng(frame.width, frame.height, frame.index.data(), frame.colours);
}

// Encodes before touching the file, so a failed compression leaves an existing file as it was.
bool WritePng(const ScreenPicture& frame, const std::filesystem::path& file, std::string* error) {
  const std::string png = EncodePng(frame);
  if (png.empty()) {
    if (error != nullptr) *error = "the picture could not be compressed";
    return false;
  }
  return WriteWholeFile(file, png, error);
}

}  // namespace pc
