// Text in the default font: sizes, positions and the current position.
#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/parts/video.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

using TextTest = GraphicsTest;

// The edges are inclusive. The starting values are inside out, so the first pixel found sets all
// four edges, and a box for which none was found keeps right below left.
struct Box {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  bool operator==(const Box&) const = default;
};

Box Extent(const Video& video, uint8_t colour) {
  Box box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (video.Pixel(x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

// The extent of a glyph's set pixels within its 8x8 cell.
Box GlyphExtent(uint8_t ch) {
  Box box;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit of a row is its leftmost pixel, so x = 0 reads bit 7.
      if (((kFont8x8[ch][y] >> (7 - x)) & 1) == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

// The size asked for is limited to the range 1 to 10: 0 is drawn as 1, and 11 and 0xFFFF as 10.
struct SizeCase {
  uint16_t asked;
  int drawn;
  int16_t x, y;
  friend void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "size " << c.asked << " at " << c.x << "," << c.y;
  }
};

class TextSizeTest : public GraphicsTest, public ::testing::WithParamInterface<SizeCase> {};

// A glyph column k covers the pixels k * n to (k + 1) * n - 1. The left edge comes from the first
// H and the right edge from the second, whose cell starts 8 * n further on, so the advance is
// checked as well. At size 2 and x = 100 that cell starts at 116. All cases fit on the screen, as
// clipping would shrink the box.
TEST_P(TextSizeTest, EachGlyphPixelIsASizeBySizeBlockFromTheTopLeftCorner) {
  const SizeCase& c = GetParam();
  g.SetTextStyle(DefaultFont, HorizDir, c.asked);
  EXPECT_EQ(g.state().text_size, c.drawn);
  g.SetColor(14);
  g.OutTextXY(c.x, c.y, "HH");
  const Box h = GlyphExtent('H');
  const int n = c.drawn;
  EXPECT_EQ(Extent(m.video, 14),
            (Box{c.x + h.left * n, c.y + h.top * n, c.x + 8 * n + (h.right + 1) * n - 1,
                 c.y + (h.bottom + 1) * n - 1}));
  EXPECT_EQ(g.state().cp_x, 0) << "OutTextXY leaves the current position alone";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextSizeTest,
                         ::testing::Values(SizeCase{1, 1, 0, 0}, SizeCase{2, 2, 100, 50},
                                           SizeCase{5, 5, 380, 220}, SizeCase{0, 1, 7, 9},
                                           SizeCase{10, 10, 3, 300}, SizeCase{11, 10, 3, 300},
                                           SizeCase{0xFFFF, 10, 3, 300}));

// The clear pixels of a cell let the background through: every pixel not drawn in 12 must still be
// 3.
TEST_F(TextTest, OnlySetPixelsAreDrawn) {
  Fill(3);
  g.SetColor(12);
  g.OutTextXY(0, 0, "O");
  const int lit = Count(12);
  EXPECT_GT(lit, 10);
  EXPECT_EQ(Count(3), kScreenWidth * kScreenHeight - lit);
}

// Each character moves the position by 8 * 2 = 16, so two give 32 and the third 48. The split
// output must match one string drawn in a single call.
TEST_F(TextTest, OutTextDrawsAtAndMovesTheCurrentPosition) {
  g.SetTextStyle(DefaultFont, HorizDir, 2);
  g.OutText("ab");
  EXPECT_EQ(g.state().cp_x, 32);
  EXPECT_EQ(g.state().cp_y, 0);
  g.OutText("c");
  EXPECT_EQ(g.state().cp_x, 48);
  const auto after = Screen();
  g.ClearDevice();
  g.OutTextXY(0, 0, "abc");
  EXPECT_EQ(Screen(), after);
  EXPECT_EQ(g.state().cp_x, 0) << "ClearDevice puts the current position at (0, 0)";
}

TEST_F(TextTest, CurrentPositionWrapsAsA16BitNumber) {
  g.SetTextStyle(DefaultFont, HorizDir, 10);
  for (int i = 0; i < 410; ++i) g.OutText("x");  // 410 * 80 = 32800
  // 32800 does not fit in 16 bits and becomes 32800 - 65536 = -32736.
  EXPECT_EQ(g.state().cp_x, static_cast<int16_t>(32800));
}

// At size 10 a full block is 80 pixels square. From (-40, -40) it covers (0, 0), from (600, 440)
// it covers (639, 479), and from (-70, 470) it reaches x = 9 and so covers (5, 475). At 32767 the
// second character would start at 32847, beyond the 16-bit range.
TEST_F(TextTest, TextIsClippedAtEveryEdge) {
  g.SetTextStyle(DefaultFont, HorizDir, 10);
  for (const auto& [x, y] : {std::pair<int16_t, int16_t>{-40, -40},
                             {600, 440},
                             {-32768, 0},
                             {32767, 32767},
                             {-70, 470}}) {
    g.OutTextXY(x, y, "\xDB\xDB");  // full blocks
  }
  EXPECT_EQ(At(0, 0), 15);
  EXPECT_EQ(At(639, 479), 15);
  EXPECT_EQ(At(5, 475), 15);
}

TEST_F(TextTest, VerticalTextReadsUpwardsInAColumn) {
  g.SetTextStyle(DefaultFont, VertDir, 1);
  g.OutTextXY(50, 100, "\xDB\xDB\xDB");
  // The given point is the top left corner of the whole column: 8 pixels wide and 3 * 8 = 24 high,
  // so rows 100 to 123.
  EXPECT_EQ(Extent(m.video, 15), (Box{50, 100, 57, 123}));
  EXPECT_EQ(g.state().cp_x, 0);
}

// Every refused call asks for size 4, so a text size still at 3 shows that nothing was taken over.
// An unavailable font gives grInvalidFont, a bad direction grError.
TEST_F(TextTest, RefusedStylesChangeNothing) {
  g.SetTextStyle(DefaultFont, HorizDir, 3);
  g.SetTextStyle(TriplexFont, HorizDir, 4);  // not registered
  EXPECT_EQ(g.GraphResult(), grInvalidFont);
  g.SetTextStyle(7, HorizDir, 4);
  EXPECT_EQ(g.GraphResult(), grInvalidFont);
  g.SetTextStyle(DefaultFont, 2, 4);
  EXPECT_EQ(g.GraphResult(), grError);
  EXPECT_EQ(g.state().text_size, 3);
  // The same call that failed above succeeds once the font is registered.
  g.RegisterBGIfont(&TriplexFontImage);
  g.SetTextStyle(TriplexFont, HorizDir, 4);
  EXPECT_EQ(g.GraphResult(), grOk);
  EXPECT_EQ(g.state().font, TriplexFont);
}

}  // namespace
}  // namespace pc::testing
