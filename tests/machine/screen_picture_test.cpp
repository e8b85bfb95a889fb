// The screen as a picture and as a PNG file, decoded here from its bytes.
#include "platform/machine/screen_picture.h"

#include <zlib.h>

#include <filesystem>
#include <string>

#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/parts/console.h"
#include "tests/graph/graphics_fixture.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::testing {
namespace {

// The machine's screen is composed into a picture, encoded as a PNG and taken apart again by a
// small decoder written here. Decode walks the chunks, compares their stored CRCs with SlowCrc,
// joins the image data and inflates it with zlib; PixelOf then looks up palette indexes in the raw
// rows. The tests compare sizes, colours and pixels with what was drawn, in the graphics mode and
// on the text screen.
uint32_t Big32(const std::string& s, size_t at) {
  // The cast through uint8_t matters where char is signed: a byte such as 0xAE would otherwise
  // widen to 0xFFFFFFAE and spoil the higher bytes.
  return (uint32_t{static_cast<uint8_t>(s[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(s[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(s[at + 2])} << 8) |
         uint32_t{static_cast<uint8_t>(s[at + 3])};
}

// CRC-32 bit by bit, as the PNG format defines it.
uint32_t SlowCrc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFF;
  for (const char ch : bytes) {
    c ^= static_cast<uint8_t>(ch);
    // Bits are taken lowest first, so the register shifts right and the polynomial is in its
    // reflected form.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ ((c & 1) ? 0xEDB88320 : 0);
  }
  return ~c;
}

struct Png {
  uint32_t width = 0, height = 0;
  std::string header, palette, pixels;  // pixels: the raw rows, a filter byte each
};

// Checks the chunks' CRCs and inflates the image data.
Png Decode(const std::string& file) {
  Png png;
  EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string zlib;
  size_t at = 8;
  std::string last;
  // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. An empty chunk such as
  // IEND therefore still passes this test.
  while (at + 12 <= file.size()) {
    const uint32_t length = Big32(file, at);
    const std::string type = file.substr(at + 4, 4);
    const std::string data = file.substr(at + 8, length);
    // The CRC covers the type and the data, but not the length.
    EXPECT_EQ(Big32(file, at + 8 + length), SlowCrc(type + data)) << type;
    if (type == "IHDR") png.header = data;
    if (type == "PLTE") png.palette = data;
    // Image data may be split over several IDAT chunks that form one zlib stream, so they are
    // joined before inflating.
    if (type == "IDAT") zlib += data;
    last = type;
    at += 12 + length;
  }
  EXPECT_EQ(last, "IEND");
  // Landing exactly on the file's size shows that nothing follows IEND and that no length ran past
  // the end.
  EXPECT_EQ(at, file.size());
  png.width = Big32(png.header, 0);
  png.height = Big32(png.header, 4);
  // A row is its filter byte and its pixels; inflating checks the stream's Adler-32 too.
  png.pixels.resize(static_cast<size_t>(png.width + 1) * png.height);
  // Goes in as the room available and comes back as the bytes written, so too short a stream shows
  // in the size check below.
  uLongf size = static_cast<uLongf>(png.pixels.size());
  EXPECT_EQ(
      uncompress(reinterpret_cast<Bytef*>(png.pixels.data()), &size,
                 reinterpret_cast<const Bytef*>(zlib.data()), static_cast<uLong>(zlib.size())),
      Z_OK);
  EXPECT_EQ(size, png.pixels.size());
  return png;
}

uint8_t PixelOf(const Png& png, uint32_t x, uint32_t y) {
  // A row is width + 1 bytes long and its first byte is the filter: at width 640, pixel (320, 200)
  // is byte 200 * 641 + 1 + 320 = 128521. The byte is the palette index itself as long as the
  // filter is 0.
  return static_cast<uint8_t>(png.pixels[y * (png.width + 1) + 1 + x]);
}

using PngTest = GraphicsTest;

TEST_F(PngTest, GraphicsScreenIsAnIndexedPngOfTheShownColours) {
  g.PutPixel(0, 0, 4);
  g.PutPixel(639, 479, 14);
  g.PutPixel(320, 200, 6);
  g.SetRGBPalette(62, 63, 32, 1);  // colour 14 shows DAC 62
  g.SetPalette(14, 62);
  const Png png = Decode(EncodePng(ComposeScreenPicture(m)));
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 480u);
  // Bit depth 8, colour type 3 (indexed), then compression, filter and interlace all 0. The length
  // 5 is given because the literal contains zero bytes.
  EXPECT_EQ(png.header.substr(8), std::string("\x08\x03\x00\x00\x00", 5));
  ASSERT_EQ(png.pixels.size(), 641u * 480u);
  for (uint32_t y = 0; y < 480; ++y) EXPECT_EQ(png.pixels[y * 641], 0) << "filter byte";
  EXPECT_EQ(PixelOf(png, 0, 0), 4);
  EXPECT_EQ(PixelOf(png, 639, 479), 14);
  EXPECT_EQ(PixelOf(png, 320, 200), 6);
  EXPECT_EQ(PixelOf(png, 1, 0), 0);
  ASSERT_EQ(png.palette.size(), 48u);
  const auto colour = [&](int c) {
    return std::string{png.palette[3 * c], png.palette[3 * c + 1], png.palette[3 * c + 2]};
  };
  EXPECT_EQ(colour(0), std::string(3, '\0'));
  EXPECT_EQ(colour(6), std::string("\xAA\x55\x00", 3));
  EXPECT_EQ(colour(15), std::string("\xFF\xFF\xFF", 3));
  // The scaling drops fractions: 32 * 255 / 63 is 129.5 and gives 0x81, and 1 * 255 / 63 is 4.05
  // and gives 4.
  EXPECT_EQ(colour(14), std::string("\xFF\x81\x04", 3));  // 63, 32, 1 scaled by 255 / 63
}

TEST_F(PngTest, ClosedModeShowsTheTextScreen) {
  g.CloseGraph();
  const ScreenPicture frame = ComposeScreenPicture(m);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 400);
  EXPECT_EQ(frame.colours[1], (Rgb8{0, 0, 0xAA}));
  EXPECT_EQ(frame.colours[6], (Rgb8{0xAA, 0x55, 0}));
  // Every cell shows its character in the attribute's colours.
  const auto& cells = m.console.TextScreen();
  // The steps sample rows 0 to 24 and columns 0 to 78, so the last row is among them.
  for (int row = 0; row < 25; row += 6) {
    for (int column = 0; column < 80; column += 13) {
      const Console::Cell& cell = cells[row * 80 + column];
      for (int gy = 0; gy < 16; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
          // The highest bit of a glyph row is its leftmost pixel.
          const bool set = (kFont8x16[cell.ch][gy] >> (7 - gx)) & 1;
          // The low four bits of the attribute are the character's colour, the high bits the
          // background's.
          const uint8_t expected = set ? cell.attr & 15 : cell.attr >> 4;
          ASSERT_EQ(frame.index[(row * 16 + gy) * 640 + column * 8 + gx], expected);
        }
      }
    }
  }
  const Png png = Decode(EncodePng(frame));
  EXPECT_EQ(png.height, 400u);
  EXPECT_EQ(png.pixels.size(), 641u * 400u);
}

TEST_F(PngTest, WritePngWritesTheEncodedBytes) {
  const auto file = ScratchDir() / "shot.png";
  const ScreenPicture frame = ComposeScreenPicture(m);
  ASSERT_TRUE(WritePng(frame, file));
  EXPECT_EQ(ReadFile(file), EncodePng(frame));
  // A folder that does not exist must give false, not an exception.
  EXPECT_FALSE(WritePng(frame, "/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace pc::testing
