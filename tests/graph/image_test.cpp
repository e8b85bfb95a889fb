// Image blocks: their size, capture and the rule of where they may be put.
#include "platform/graph/graph.h"
#include "platform/parts/video.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

// Captures a patterned block with GetImage, puts it back with PutImage and compares the pixels
// read straight from the video memory. Picture draws its pattern in the top left corner and
// returns a buffer sized by ImageSize, so a test that wants its own background must paint it after
// calling Picture. The remaining tests push sizes, corner order, off-screen areas and undersized
// buffers to their limits, where a refused call must leave both the screen and the buffer as they
// were.
class ImageTest : public GraphicsTest {
 protected:
  // A 17x17 block of a picture with every colour in it.
  std::vector<uint8_t> Picture() {
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 17; ++x) m.video.SetPixel(x, y, static_cast<uint8_t>((x + 3 * y) & 15));
    }
    std::vector<uint8_t> block(g.ImageSize(0, 0, 16, 16));
    g.GetImage(0, 0, 16, 16, block);
    return block;
  }
};

// The size is 6 bytes plus four planes of rows rounded up to whole bytes. A 17x17 block needs 3
// bytes a row, so 3 * 4 * 17 + 6 = 210, while 8 pixels fit one byte and 9 take two (10 against
// 14). At 640 wide, 204 rows give 65286, but 205 would give 65606, which a uint16_t cannot hold,
// so the answer is 0 with grError.
TEST_F(ImageTest, SizeIsTheFourPlaneLayoutUpTo64Kb) {
  const struct {
    int16_t x1, y1, x2, y2;
    uint16_t size;
  } cases[] = {{0, 0, 16, 16, 210},     {16, 16, 0, 0, 210}, {0, 0, 0, 0, 10},
               {0, 0, 7, 0, 10},        {0, 0, 8, 0, 14},    {0, 0, 150, 100, 7682},
               {0, 0, 639, 203, 65286}, {0, 0, 639, 204, 0}, {-32768, 0, 32767, 0, 32774},
               {0, -32768, 0, 32767, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(g.ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x2 << " " << c.y2;
    EXPECT_EQ(g.GraphResult(), c.size == 0 ? grError : grOk);
  }
}

TEST_F(ImageTest, CopyPutRestoresTheCapturedPixels) {
  const auto block = Picture();
  g.PutImage(100, 200, block, CopyPut);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x) ASSERT_EQ(At(100 + x, 200 + y), At(x, y)) << x << "," << y;
  }
  // The first pixels to the right of and below the block stay 0, so the row padding to 24 bits is
  // not drawn.
  EXPECT_EQ(At(117, 200), 0);
  EXPECT_EQ(At(100, 217), 0);
}

TEST_F(ImageTest, GetImageTakesCornersInEitherOrder) {
  const auto block = Picture();
  std::vector<uint8_t> reversed(block.size());
  g.GetImage(16, 16, 0, 0, reversed);
  EXPECT_EQ(reversed, block);
  g.GetImage(16, 0, 0, 16, reversed);
  EXPECT_EQ(reversed, block);
}

// The 17x17 capture starts 8 pixels off the screen, so only its last 9 columns and rows hold
// screen pixels: 9 * 9 = 81. Source pixel (0, 0) lands at 100 + 8 = 108.
TEST_F(ImageTest, OffScreenPixelsReadAsZero) {
  Fill(9);
  std::vector<uint8_t> block(g.ImageSize(-8, -8, 8, 8));
  g.GetImage(-8, -8, 8, 8, block);
  g.ClearDevice();
  g.PutImage(100, 100, block, CopyPut);
  EXPECT_EQ(At(100, 100), 0);
  EXPECT_EQ(At(107, 107), 0);
  EXPECT_EQ(At(108, 107), 0);
  EXPECT_EQ(At(108, 108), 9);
  EXPECT_EQ(At(116, 116), 9);
  EXPECT_EQ(Count(9), 81);
}

TEST_F(ImageTest, XorPutTwiceRestoresTheScreen) {
  const auto block = Picture();
  for (size_t i = 0; i < m.video.pixels.size(); ++i) m.video.pixels[i] = (i / 3) & 15;
  // Taken after Picture and the new background, since both write to the screen.
  const auto before = Screen();
  g.PutImage(300, 300, block, XORPut);
  EXPECT_NE(Screen(), before);
  g.PutImage(300, 300, block, XORPut);
  EXPECT_EQ(Screen(), before);
}

TEST_F(ImageTest, PutModesCombineColourNumbers) {
  const auto block = Picture();  // pixel (1, 0) is colour 1, (2, 1) colour 5
  const struct {
    int16_t mode;
    uint8_t at_1_0, at_2_1;
  } cases[] = {{CopyPut, 1, 5}, {XORPut, 7, 3}, {OrPut, 7, 7}, {AndPut, 0, 4}, {NotPut, 14, 10}};
  for (const auto& c : cases) {
    Fill(6);
    g.PutImage(200, 200, block, c.mode);
    EXPECT_EQ(At(201, 200), c.at_1_0) << c.mode;
    EXPECT_EQ(At(202, 201), c.at_2_1) << c.mode;
  }
}

struct PlaceCase {
  const char* name;
  int16_t x, y;
  int rows_drawn;  // 0: nothing drawn
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class ImagePlaceTest : public ImageTest, public ::testing::WithParamInterface<PlaceCase> {};

// Only the bottom edge may cut a block; crossing any other edge drops it whole. At x = 623 the
// last column is 639 and fits, at 624 it would be 640. At y = 470 the rows 470 to 479 remain,
// which is 10. The far cases need the edge computed wider than 16 bits, as 32767 + 16 would wrap
// to a negative number.
TEST_P(ImagePlaceTest, DrawnOnlyWhenLeftTopAndRightEdgesAreOnTheScreen) {
  const PlaceCase& c = GetParam();
  std::vector<uint8_t> block(g.ImageSize(0, 0, 16, 16));
  Fill(0);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x) m.video.SetPixel(x, y, 13);
  }
  g.GetImage(0, 0, 16, 16, block);
  // Removes the source square, which would otherwise add its own 289 pixels to the count.
  g.ClearDevice();
  g.PutImage(c.x, c.y, block, CopyPut);
  EXPECT_EQ(Count(13), 17 * c.rows_drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ImagePlaceTest,
    ::testing::Values(PlaceCase{"Inside", 100, 100, 17}, PlaceCase{"TopLeftCorner", 0, 0, 17},
                      PlaceCase{"LeftOff", -1, 100, 0}, PlaceCase{"TopOff", 100, -1, 0},
                      PlaceCase{"RightFlush", 623, 100, 17}, PlaceCase{"RightOff", 624, 100, 0},
                      PlaceCase{"BottomFlush", 100, 463, 17}, PlaceCase{"BottomCut", 100, 470, 10},
                      PlaceCase{"LastRow", 100, 479, 1}, PlaceCase{"BelowScreen", 100, 480, 0},
                      PlaceCase{"FarRight", 32767, 0, 0}, PlaceCase{"FarLeft", -32768, 0, 0},
                      PlaceCase{"FarDown", 0, 32767, 0}),
    CaseName());

TEST_F(ImageTest, BlocksTooSmallForTheirRectangleAreLeftAlone) {
  Fill(4);
  // One byte short of the 210 that a 17x17 block needs.
  std::vector<uint8_t> small(209, 0xAA);
  g.GetImage(0, 0, 16, 16, small);
  EXPECT_EQ(small, std::vector<uint8_t>(209, 0xAA));

  auto block = Picture();
  g.ClearDevice();
  block.pop_back();
  g.PutImage(0, 0, block, CopyPut);
  // Five bytes do not even hold the 6 that come before the pixel rows.
  g.PutImage(0, 0, std::span<const uint8_t>(block).first(5), CopyPut);
  g.PutImage(0, 0, {}, CopyPut);
  std::vector<uint8_t> lying(16, 0xFF);  // says 65536x65536
  g.PutImage(0, 0, lying, CopyPut);
  EXPECT_EQ(CountNot(0), 0);
}

// ImageSize has no value for this rectangle, and its 0 must not be taken to mean that any buffer
// is large enough. The 70000 bytes exceed every size a uint16_t can express.
TEST_F(ImageTest, GetImageOfHugeRectanglesReadsNothing) {
  std::vector<uint8_t> block(70000, 0x55);
  g.GetImage(-32768, -32768, 32767, 32767, block);
  EXPECT_EQ(block, std::vector<uint8_t>(70000, 0x55));
}

}  // namespace
}  // namespace pc::testing
