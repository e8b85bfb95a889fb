// Bars, 3-D bars and polygons.
#include "platform/graph/graph.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

using AreaTest = GraphicsTest;

TEST_F(AreaTest, BarTakesItsCornersInEitherOrderWithoutOutline) {
  const struct {
    int16_t x1, y1, x2, y2;
  } corners[] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}};
  g.SetColor(2);
  g.SetFillStyle(SolidFill, 5);
  for (const auto& c : corners) {
    g.ClearDevice();
    g.Bar(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Count(5), 21 * 21);
    EXPECT_EQ(At(10, 20), 5);
    EXPECT_EQ(At(30, 40), 5);
    EXPECT_EQ(At(9, 20), 0);
    EXPECT_EQ(At(30, 41), 0);
  }
}

TEST_F(AreaTest, FillPatternsPaintClearBitsInColourZero) {
  Fill(7);
  g.SetFillStyle(EmptyFill, 5);
  g.Bar(0, 0, 15, 15);
  EXPECT_EQ(At(3, 3), 0);
  g.SetFillStyle(LineFill, 5);
  g.Bar(0, 0, 15, 15);
  EXPECT_EQ(At(3, 0), 5);
  EXPECT_EQ(At(3, 2), 0);
  for (uint16_t p = 2; p <= CloseDotFill; ++p) {
    g.SetFillStyle(p, 5);
    g.Bar(100, 100, 115, 115);
    int set = 0;
    for (int y = 100; y < 116; ++y) {
      for (int x = 100; x < 116; ++x) set += At(x, y) == 5;
    }
    EXPECT_GT(set, 0) << p;
    EXPECT_LT(set, 256) << p;
  }
  g.SetFillStyle(CloseDotFill + 1, 3);
  EXPECT_EQ(g.GraphResult(), grError);
  EXPECT_EQ(g.state().fill_pattern, CloseDotFill);
}

TEST_F(AreaTest, BarClipsExtremeCorners) {
  g.Bar(-32768, -32768, 32767, 32767);
  EXPECT_EQ(Count(15), kScreenWidth * kScreenHeight);
  g.SetFillStyle(SolidFill, 3);
  g.Bar(32767, 0, 640, 479);
  g.Bar(0, -1, 639, -32768);
  EXPECT_EQ(Count(3), 0);
}

TEST_F(AreaTest, Bar3DOutlinesTheFrontAndTheDepth) {
  g.SetColor(4);
  g.SetFillStyle(SolidFill, 1);
  g.Bar3D(100, 100, 140, 160, 10, true);
  EXPECT_EQ(At(120, 130), 1);  // the face
  EXPECT_EQ(At(100, 130), 4);  // left edge
  EXPECT_EQ(At(140, 130), 4);  // right edge
  EXPECT_EQ(At(120, 100), 4);  // top edge
  EXPECT_EQ(At(120, 160), 4);  // bottom edge
  EXPECT_EQ(At(150, 130), 4);  // back edge of the right face
  EXPECT_EQ(At(145, 155), 4);  // lower depth edge, at 45 degrees
  EXPECT_EQ(At(120, 90), 4);   // back edge of the top face
  EXPECT_EQ(At(105, 95), 4);   // left depth edge of the top
  EXPECT_EQ(At(145, 125), 0);  // the side face is not filled
  g.ClearDevice();
  g.Bar3D(100, 100, 140, 160, 10, false);
  EXPECT_EQ(At(150, 130), 4);
  EXPECT_EQ(At(120, 90), 0);
  EXPECT_EQ(At(105, 95), 0);
}

TEST_F(AreaTest, FillPolyFillsAndOutlinesInTheLineStyle) {
  const PointType diamond[] = {{200, 100}, {260, 160}, {200, 220}, {140, 160}};
  g.SetColor(0);
  g.SetFillStyle(SolidFill, 11);
  Fill(7);
  g.FillPoly(4, diamond);
  EXPECT_EQ(At(200, 160), 11);
  EXPECT_EQ(At(150, 160), 11);
  EXPECT_EQ(At(200, 100), 0);
  EXPECT_EQ(At(230, 130), 0);  // on the edge from the first point to the second
  EXPECT_EQ(At(170, 190), 0);  // on the closing edge
  EXPECT_EQ(At(139, 160), 7);
  EXPECT_EQ(At(200, 99), 7);
  EXPECT_EQ(At(200, 221), 7);

  g.SetLineStyle(UserBitLn, 0x0000, NormWidth);  // an invisible outline: fill only
  g.SetFillStyle(SolidFill, 12);
  g.FillPoly(4, diamond);
  EXPECT_EQ(At(200, 160), 12);
  EXPECT_EQ(At(230, 130), 12) << "the fill reaches the edges";
}

TEST_F(AreaTest, FillPolyClipsAndIgnoresEmptyInput) {
  const PointType huge[] = {{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}};
  g.FillPoly(0, huge);
  g.FillPoly(3, nullptr);
  EXPECT_EQ(CountNot(0), 0);
  g.SetFillStyle(SolidFill, 6);
  g.FillPoly(4, huge);
  EXPECT_EQ(Count(6), kScreenWidth * kScreenHeight);
}

}  // namespace
}  // namespace pc::testing
