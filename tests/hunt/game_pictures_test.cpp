// The game's own pictures: each is a 4-bit bitmap of its size that the loader paints pixel for
// pixel, with no message; all but the title use the standard colours with black all zero.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hunt/bitmap.h"
#include "platform/graph/graph.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/video.h"
#include "tests/hunt/test_machine.h"

namespace hunt_modules {
namespace {

struct PictureCase {
  const char* name;
  int32_t w, h;
  bool standard_palette;
};

const std::array<pc::Rgb8, 16> kStandardRgb = pc::DefaultColours();

// Builds a little-endian number by starting at the highest byte and shifting it up, so the bytes
// 42 4D at offset 0 give 0x4D42. The caller must know that the bytes are there and ask for at most
// four.
uint32_t Field(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

TEST(GamePictures, PaintPixelForPixelWithoutAMessage) {
  const std::vector<PictureCase> cases{
      {"ZUVMEKO.bmp", 640, 480, false}, {"s1.bmp", 150, 100, true}, {"s2.bmp", 150, 100, true},
      {"s3.bmp", 150, 100, true},       {"s4.bmp", 150, 100, true}, {"menu.bmp", 640, 480, true},
      {"kvp.bmp", 640, 480, true},
  };
  for (const PictureCase& c : cases) {
    std::ifstream in(std::string(SOURCE_DIR "/game/") + c.name, std::ios::binary);
    ASSERT_TRUE(in) << c.name;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Two pixels share a byte and rows are padded to a multiple of four bytes: 150 pixels need 75
    // bytes and take 76, while 640 take exactly 320.
    const auto r = static_cast<size_t>(((c.w + 1) / 2 + 3) / 4 * 4);
    // Stops the test on a wrong size, because the reads below index the bytes unchecked. A 150 by
    // 100 picture has 118 + 76 * 100 = 7718 bytes.
    ASSERT_EQ(bytes.size(), 118 + r * static_cast<size_t>(c.h)) << c.name;
    EXPECT_EQ(Field(bytes, 0, 2), 0x4D42u) << c.name;
    EXPECT_EQ(Field(bytes, 2, 4), bytes.size()) << c.name;
    EXPECT_EQ(Field(bytes, 10, 4), 118u) << c.name;
    EXPECT_EQ(Field(bytes, 14, 4), 40u) << c.name;
    EXPECT_EQ(Field(bytes, 18, 4), static_cast<uint32_t>(c.w)) << c.name;
    EXPECT_EQ(Field(bytes, 22, 4), static_cast<uint32_t>(c.h)) << c.name;
    EXPECT_EQ(Field(bytes, 26, 2), 1u) << c.name;
    EXPECT_EQ(Field(bytes, 28, 2), 4u) << c.name;
    EXPECT_EQ(Field(bytes, 30, 4), 0u) << c.name;
    EXPECT_EQ(Field(bytes, 54, 4), 0u) << c.name << ": colour 0 is all zero";
    if (c.standard_palette) {
      for (size_t i = 0; i < 16; ++i) {
        // A palette entry is four bytes in the order blue, green, red, zero.
        const size_t at = 54 + 4 * i;
        EXPECT_EQ(bytes[at + 2], kStandardRgb[i].r) << c.name << " colour " << i;
        EXPECT_EQ(bytes[at + 1], kStandardRgb[i].g) << c.name << " colour " << i;
        EXPECT_EQ(bytes[at], kStandardRgb[i].b) << c.name << " colour " << i;
        EXPECT_EQ(bytes[at + 3], 0) << c.name << " colour " << i;
      }
    }

    // A new machine for each picture, so that no pixels of the one before can be left on the
    // screen.
    TestMachine t;
    ASSERT_EQ(t.Run([&](pc::Machine& m) {
      hunt::Startup(m).StartGraphics();
      m.graph.SetColor(4);
      hunt::Bitmap(m).ShowBitmapCentred(std::string(SOURCE_DIR "/game/") + c.name);
    }),
              0)
        << c.name;
    // A 150 by 100 picture starts at (244, 191). For a full-screen one -1 / 2 truncates to 0,
    // which gives (0, 0).
    const int left = (639 - c.w) / 2;
    const int top = 479 - (479 - c.h) / 2 + 1 - c.h;
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int px = x - left, py = y - top;
        uint8_t expected = 0;
        if (px >= 0 && px < c.w && py >= 0 && py < c.h) {
          // Rows are stored bottom up, so the top row is read from the end of the file; the high
          // four bits are the left pixel of a pair.
          const uint8_t pair =
              bytes[118 + static_cast<size_t>(c.h - 1 - py) * r + static_cast<size_t>(px / 2)];
          expected = px % 2 == 0 ? pair >> 4 : pair & 15;
        }
        wrong += t.machine().video.Pixel(x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

}  // namespace
}  // namespace hunt_modules
