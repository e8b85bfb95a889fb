// The screen as a picture and as a PNG file, read back from its bytes.
#include "platform/machine/screen_picture.h"

#include <filesystem>
#include <string>

#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/parts/console.h"
#include "tests/graph/graphics_fixture.h"
#include "tests/helpers/png_reader.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::testing {
namespace {

using PngTest = GraphicsTest;

TEST_F(PngTest, GraphicsScreenIsAnIndexedPngOfTheShownColours) {
  g.PutPixel(0, 0, 4);
  g.PutPixel(639, 479, 14);
  g.PutPixel(320, 200, 6);
  g.SetRGBPalette(62, 63, 32, 1);  // colour 14 shows DAC 62
  g.SetPalette(14, 62);
  const PngRead png = ReadPng(EncodePng(ComposeScreenPicture(m)));
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 480u);
  EXPECT_EQ(png.header.substr(8), std::string("\x08\x03\x00\x00\x00", 5));
  ASSERT_EQ(png.rows.size(), 641u * 480u);
  for (uint32_t y = 0; y < 480; ++y) EXPECT_EQ(png.rows[y * 641], 0) << "filter byte";
  EXPECT_EQ(png.Byte(0, 0), 4);
  EXPECT_EQ(png.Byte(639, 479), 14);
  EXPECT_EQ(png.Byte(320, 200), 6);
  EXPECT_EQ(png.Byte(1, 0), 0);
  ASSERT_EQ(png.palette.size(), 48u);
  const auto colour = [&](int c) {
    return std::string{png.palette[3 * c], png.palette[3 * c + 1], png.palette[3 * c + 2]};
  };
  EXPECT_EQ(colour(0), std::string(3, '\0'));
  EXPECT_EQ(colour(6), std::string("\xAA\x55\x00", 3));
  EXPECT_EQ(colour(15), std::string("\xFF\xFF\xFF", 3));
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
  for (int row = 0; row < 25; row += 6) {
    for (int column = 0; column < 80; column += 13) {
      const Console::Cell& cell = cells[row * 80 + column];
      for (int gy = 0; gy < 16; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
          const bool set = (kFont8x16[cell.ch][gy] >> (7 - gx)) & 1;
          const uint8_t expected = set ? cell.attr & 15 : cell.attr >> 4;
          ASSERT_EQ(frame.index[(row * 16 + gy) * 640 + column * 8 + gx], expected);
        }
      }
    }
  }
  const PngRead png = ReadPng(EncodePng(frame));
  EXPECT_EQ(png.height, 400u);
  EXPECT_EQ(png.rows.size(), 641u * 400u);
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
