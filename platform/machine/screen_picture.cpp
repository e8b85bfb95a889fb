// The screen as a picture, and that picture as an indexed PNG: the chunks are written here, the
// image data goes into a zlib stream (platform/support/zlib_stream.h).
#include "platform/machine/screen_picture.h"

#include <array>

#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/machine/machine.h"
#include "platform/parts/console.h"
#include "platform/parts/video.h"
#include "platform/support/atomic_file.h"
#include "platform/support/zlib_stream.h"

namespace pc {
namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;

// Scales 0..63 to 0..255 so that both ends are exact: 21 gives 85, 42 gives 170, 63 gives 255. The
// mask drops bits above the sixth, which would otherwise overflow the byte.
Rgb8 ToRgb8(Rgb6 c) {
  const auto eight = [](uint8_t v) { return static_cast<uint8_t>((v & 63) * 255 / 63); };
  return Rgb8{eight(c.r), eight(c.g), eight(c.b)};
}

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

// Most significant byte first, as PNG wants its integers: 640 goes out as 00 00 02 80.
void PutBig32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data; that is why the two
// are joined in `body` first. `type` must be four characters.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out.append(body);
  PutBig32(out, Crc32(body));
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

// The chunk order matters: IHDR comes first, and PLTE must precede IDAT. `index` must hold at
// least width * height entries, since the rows are copied without a check.
std::string EncodePng(const ScreenPicture& frame) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBig32(header, static_cast<uint32_t>(frame.width));
  PutBig32(header, static_cast<uint32_t>(frame.height));
  header += {8, 3, 0, 0, 0};  // 8 bits an index, indexed colour, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  std::string palette;
  for (const Rgb8& c : frame.colours) {
    palette += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
  }
  PutChunk(png, "PLTE", palette);
  std::string raw;
  // One extra byte a row for the filter type: 641 * 480 = 307,680 for the graphics screen.
  raw.reserve(static_cast<size_t>(frame.width + 1) * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    raw.push_back(0);  // filter type None
    const auto row = frame.index.begin() + static_cast<ptrdiff_t>(y) * frame.width;
    raw.append(row, row + frame.width);
  }
  const std::string image = ZlibStream(raw);
  // Drops the chunks built so far, so a caller sees either a complete PNG or an empty string.
  if (image.empty()) return {};
  PutChunk(png, "IDAT", image);
  PutChunk(png, "IEND", "");
  return png;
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
