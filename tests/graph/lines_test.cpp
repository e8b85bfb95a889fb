// Straight lines: dash patterns, thickness, write modes, colours and clipping.
#include <cstdlib>
#include <string>

#include "platform/graph/graph.h"
#include "platform/parts/video.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

using LineTest = GraphicsTest;

// One line style with the 16-bit pattern it must produce. The user pattern counts for UserBitLn
// alone, which is why the solid case passes 0x1234 and still expects 0xFFFF.
struct StyleCase {
  const char* name;
  uint16_t style;
  uint16_t user_pattern;
  uint16_t expected;
  friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
};

class LineStyleTest : public GraphicsTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(LineStyleTest, PatternStartsAtTheFirstPoint) {
  const StyleCase& c = GetParam();
  g.SetLineStyle(c.style, c.user_pattern, NormWidth);
  ASSERT_EQ(g.GraphResult(), grOk);
  EXPECT_EQ(g.state().line_pattern, c.expected);
  // Both lines are 32 pixels long, so the pattern runs through exactly twice and its repeat is
  // checked too.
  g.Line(10, 5, 41, 5);    // left to right
  g.Line(41, 20, 10, 20);  // right to left: the pattern starts at x = 41
  for (int i = 0; i < 32; ++i) {
    // The top bit belongs to the first pixel. For 0x8001 the steps 0, 15, 16 and 31 are lit.
    const bool on = (c.expected >> (15 - i % 16)) & 1;
    EXPECT_EQ(At(10 + i, 5), on ? 15 : 0) << "step " << i;
    EXPECT_EQ(At(41 - i, 20), on ? 15 : 0) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, LineStyleTest,
                         ::testing::Values(StyleCase{"Solid", SolidLn, 0x1234, 0xFFFF},
                                           StyleCase{"Dotted", DottedLn, 0, 0xCCCC},
                                           StyleCase{"Center", CenterLn, 0, 0xFC78},
                                           StyleCase{"Dashed", DashedLn, 0, 0xF8F8},
                                           StyleCase{"User", UserBitLn, 0x8001, 0x8001}),
                         CaseName());

TEST_F(LineTest, RefusedStylesChangeNothing) {
  // Starts from settings that differ from the defaults, so that both a partial change and a fall
  // back to the defaults would show.
  g.SetLineStyle(DashedLn, 0, ThickWidth);
  const struct {
    uint16_t style, thickness;
  } refused[] = {{5, NormWidth}, {0xFFFF, NormWidth}, {SolidLn, 0}, {SolidLn, 2},
                 {SolidLn, 4},   {DottedLn, 0xFFFF},  {9, 9}};
  for (const auto& r : refused) {
    g.SetLineStyle(r.style, 0x5555, r.thickness);
    // Reading the result also resets it, so each round sees the error of its own call.
    EXPECT_EQ(g.GraphResult(), grError) << r.style << " " << r.thickness;
    EXPECT_EQ(g.state().line_style, DashedLn);
    EXPECT_EQ(g.state().line_pattern, 0xF8F8);
    EXPECT_EQ(g.state().thickness, ThickWidth);
  }
}

// The width is added across the major axis, not at right angles to the line. At the first point
// the line is exactly at y = 100, so rows 99 to 101 are lit; the loops look two pixels further on
// each side.
TEST_F(LineTest, ThickLinesAreThreePixelsAcrossTheirMajorAxis) {
  g.SetLineStyle(SolidLn, 0, ThickWidth);
  g.Line(100, 100, 200, 110);  // mostly horizontal: widened up and down
  g.Line(300, 100, 305, 200);  // mostly vertical: widened left and right
  for (int y = 97; y <= 103; ++y) EXPECT_EQ(At(100, y), (y >= 99 && y <= 101) ? 15 : 0) << y;
  for (int x = 297; x <= 303; ++x) EXPECT_EQ(At(x, 100), (x >= 299 && x <= 301) ? 15 : 0) << x;
}

TEST_F(LineTest, ColourIsTakenByItsLowFourBits) {
  const struct {
    uint16_t colour;
    uint8_t drawn;
  } cases[] = {{16, 0}, {17, 1}, {0xFFFF, 15}, {0xFFF2, 2}, {31, 15}};
  for (const auto& c : cases) {
    // A background of 7 makes a line in colour 0 visible, as with 16, whose low four bits are 0.
    // The state keeps the full number as it was set.
    Fill(7);
    g.SetColor(c.colour);
    EXPECT_EQ(g.state().colour, c.colour);
    g.Line(0, 0, 9, 0);
    EXPECT_EQ(At(5, 0), c.drawn) << c.colour;
  }
}

struct XorCase {
  const char* name;
  int16_t x1, y1, x2, y2;
  uint16_t style, thickness;
  friend void PrintTo(const XorCase& c, std::ostream* os) { *os << c.name; }
};

class XorLineTest : public GraphicsTest, public ::testing::WithParamInterface<XorCase> {};

// The restore works only if both calls touch the same pixels, so the dash pattern has to start
// afresh with each Line and clipping has to give the same result each time.
TEST_P(XorLineTest, DrawingTwiceRestoresTheScreen) {
  const XorCase& c = GetParam();
  for (size_t i = 0; i < m.video.pixels.size(); ++i) m.video.pixels[i] = (i * 7 + i / 640) & 15;
  const auto before = Screen();
  g.SetWriteMode(XORPut);
  g.SetLineStyle(c.style, 0xA5C3, c.thickness);
  g.SetColor(9);
  g.Line(c.x1, c.y1, c.x2, c.y2);
  // Guards against a line that draws nothing, which would pass the last check as well. Any pixel
  // combined with 9 changes.
  EXPECT_NE(Screen(), before);
  g.Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(Screen(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, XorLineTest,
    ::testing::Values(XorCase{"Horizontal", 0, 10, 639, 10, SolidLn, NormWidth},
                      XorCase{"Vertical", 5, 0, 5, 479, SolidLn, ThickWidth},
                      XorCase{"Shallow", 3, 7, 600, 50, DottedLn, ThickWidth},
                      XorCase{"Steep", 600, 470, 590, 3, UserBitLn, NormWidth},
                      XorCase{"Point", 20, 20, 20, 20, SolidLn, ThickWidth},
                      XorCase{"Clipped", -30000, -30000, 30000, 30000, DashedLn, ThickWidth}),
    CaseName());

TEST_F(LineTest, XorCombinesWithTheScreen) {
  Fill(5);
  g.SetWriteMode(XORPut);
  g.SetColor(3);
  g.Line(0, 0, 10, 0);
  // 5 ^ 3 = 6; a plain copy would leave 3.
  EXPECT_EQ(At(4, 0), 6);
}

TEST_F(LineTest, WriteModeLeavesEverythingButLinesAlone) {
  Fill(5);
  g.SetWriteMode(XORPut);
  g.SetColor(3);
  g.SetFillStyle(SolidFill, 3);
  g.Circle(100, 100, 20);
  g.Ellipse(200, 100, 0, 360, 30, 10);
  g.FillEllipse(300, 100, 10, 10);
  g.Bar(400, 100, 410, 110);
  g.PutPixel(500, 100, 3);
  g.OutTextXY(500, 200, "X");
  // The edges of FillPoly and Bar3D are outlines of fills, not lines: copied too.
  const PointType triangle[] = {{100, 300}, {140, 300}, {120, 330}};
  g.FillPoly(3, triangle);
  g.Bar3D(420, 300, 440, 320, 5, true);
  EXPECT_EQ(Count(6), 0);
  EXPECT_EQ(At(120, 300), 3);
  EXPECT_EQ(At(420, 310), 3);
  EXPECT_EQ(At(445, 305), 3);
  EXPECT_EQ(At(120, 100), 3);
  EXPECT_EQ(At(300, 100), 3);
  EXPECT_EQ(At(405, 105), 3);
  EXPECT_EQ(At(500, 100), 3);
}

// The pixels of a whole line stepped from end to end with the textbook integer Bresenham loop,
// keeping those on the screen.
std::vector<uint8_t> ReferenceLine(int x1, int y1, int x2, int y2, bool thick) {
  std::vector<uint8_t> screen(kScreenWidth * kScreenHeight, 0);
  // Clipping happens per pixel and after the widening, so a thick line whose centre is just off
  // the screen still shows its neighbouring row or column.
  const auto plot = [&](int64_t x, int64_t y) {
    if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight)
      screen[y * kScreenWidth + x] = 15;
  };
  // The corners are widened to int before the subtraction, so the full span of 65535 is exact.
  const int64_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool x_major = dx >= dy;
  const int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
  // The sign of e tells whether the next pixel also steps along the minor axis. From (0, 0) to (4,
  // 1) it starts at 2 * 1 - 4 = -2, is 0 at x = 1 and so moves y to 1 from x = 2 on.
  int64_t x = x1, y = y1, e = 2 * db - da;
  for (int64_t i = 0; i <= da; ++i) {
    for (int k = thick ? -1 : 0; k <= (thick ? 1 : 0); ++k)
      plot(x_major ? x : x + k, x_major ? y + k : y);
    // Zero counts as a step, so a tie moves on along the minor axis. Testing for e > 0 would shift
    // such lines by a pixel.
    if (e >= 0) {
      (x_major ? y : x) += x_major ? sy : sx;
      e -= 2 * da;
    }
    e += 2 * db;
    (x_major ? x : y) += x_major ? sx : sy;
  }
  return screen;
}

struct ClipCase {
  int16_t x1, y1, x2, y2;
  friend void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
};

class LineClipTest : public GraphicsTest, public ::testing::WithParamInterface<ClipCase> {};

// A line cut at the screen edge and started anew there would round differently, so the clipped
// result is compared with the whole line stepped from its real first point.
TEST_P(LineClipTest, DrawsExactlyTheVisiblePixelsOfTheWholeLine) {
  const ClipCase& c = GetParam();
  for (const bool thick : {false, true}) {
    // Needed between the passes, as pixels of the thin line would hide gaps in the thick one.
    g.ClearDevice();
    g.SetLineStyle(SolidLn, 0, thick ? ThickWidth : NormWidth);
    g.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Screen(), ReferenceLine(c.x1, c.y1, c.x2, c.y2, thick)) << (thick ? "thick" : "thin");
  }
}

// From (-1000, 479) to (1000, 481) the centre reaches row 480 at x = -500 and row 481 at x = 500.
// The thin line is therefore invisible, and the thick one shows row 479 for x from 0 to 499.
INSTANTIATE_TEST_SUITE_P(
    Extremes, LineClipTest,
    ::testing::Values(ClipCase{-32768, -32768, 32767, 32767},
                      ClipCase{32767, 32767, -32768, -32768}, ClipCase{-32768, 240, 32767, 100},
                      ClipCase{320, -32768, 321, 32767}, ClipCase{-1000, 479, 1000, 481},
                      ClipCase{639, 0, 32767, 32767}, ClipCase{-32768, 32767, 32767, -32768},
                      ClipCase{-5, -1, 700, 480}, ClipCase{-32768, 0, 0, 32767},
                      ClipCase{0, 480, 639, 480}, ClipCase{-1, -1, -1, 479},
                      ClipCase{0, 640, 640, 0}));

// The end point is one past the last column. The count shows that the extra pixel does not spill
// into the start of row 8.
TEST_F(LineTest, TheTitleWipeLineStopsAtTheEdge) {
  g.Line(0, 7, 640, 7);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(At(x, 7), 15) << x;
  EXPECT_EQ(Count(15), kScreenWidth);
}

}  // namespace
}  // namespace pc::testing
