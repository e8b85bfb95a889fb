// Circles and ellipses: the radius rule, outlines, arcs, thickness and filling.
#include <cmath>
#include <numbers>

#include "platform/graph/graph.h"
#include "platform/parts/clock.h"
#include "platform/parts/video.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

using EllipseTest = GraphicsTest;

struct RadiusCase {
  int16_t x, y;
  int16_t radius;  // as the programs pass it: taken as unsigned
  friend void PrintTo(const RadiusCase& c, std::ostream* os) {
    *os << "(" << c.x << "," << c.y << ") radius " << c.radius;
  }
};

// Covers outlines that miss the screen altogether, because the radius is huge once unsigned or
// because the centre is too far away.
class NegativeRadiusTest : public GraphicsTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(NegativeRadiusTest, DrawsNothingOnTheScreen) {
  const RadiusCase& c = GetParam();
  // Both widths are tried, as a thick outline also covers the pixels next to its radius.
  for (const uint16_t thickness : {NormWidth, ThickWidth}) {
    g.SetLineStyle(DottedLn, 0, thickness);
    // The cast turns -1 into 65535 and -300 into 65236, so the outline passes far outside the 640
    // by 480 screen.
    g.Circle(c.x, c.y, static_cast<uint16_t>(c.radius));
    g.Ellipse(c.x, c.y, 0, 360, static_cast<uint16_t>(c.radius), static_cast<uint16_t>(c.radius));
  }
  EXPECT_EQ(CountNot(0), 0);
}

// The last two radii are ordinary ones with the centre off the screen: 700 - 50 = 650 is still
// right of column 639, even with a thick outline's extra pixel.
INSTANTIATE_TEST_SUITE_P(Radii, NegativeRadiusTest,
                         ::testing::Values(RadiusCase{320, 240, -1}, RadiusCase{0, 0, -1},
                                           RadiusCase{639, 479, -2}, RadiusCase{320, 240, -300},
                                           RadiusCase{-32768, 32767, 5}, RadiusCase{700, 240, 50}));

TEST_F(EllipseTest, CircleOutlineLiesOnItsRadius) {
  g.Circle(320, 240, 100);
  int count = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (At(x, y) == 0) continue;
      ++count;
      // Pixels sit on whole coordinates, so they can only come near the radius; 0.75 leaves room
      // for that rounding.
      EXPECT_NEAR(std::hypot(x - 320, y - 240), 100.0, 0.75) << x << "," << y;
    }
  }
  // A closed outline that steps to side or diagonal neighbours has about 4 * sqrt(2) * 100 = 566
  // pixels, so a total of 500 or less would mean gaps.
  EXPECT_GT(count, 500);
  for (const auto& [x, y] : {std::pair{420, 240}, {220, 240}, {320, 140}, {320, 340}}) {
    EXPECT_EQ(At(x, y), 15) << x << "," << y;
  }
}

TEST_F(EllipseTest, RadiusZeroIsOnePixel) {
  g.Circle(10, 10, 0);
  EXPECT_EQ(At(10, 10), 15);
  EXPECT_EQ(Count(15), 1);
}

TEST_F(EllipseTest, ThickOutlineIsThreePixelsAcrossAndIgnoresTheDashes) {
  g.SetLineStyle(DottedLn, 0, ThickWidth);
  g.Circle(320, 240, 50);
  for (int d = 47; d <= 53; ++d) {
    // Radius 50 and one pixel on either side: 49, 50 and 51. The two distances tried beyond each
    // edge must stay blank.
    const uint8_t expected = (d >= 49 && d <= 51) ? 15 : 0;
    EXPECT_EQ(At(320 + d, 240), expected) << d;
    EXPECT_EQ(At(320 - d, 240), expected) << d;
    EXPECT_EQ(At(320, 240 + d), expected) << d;
    EXPECT_EQ(At(320, 240 - d), expected) << d;
  }
  // No gaps: every angle's ray crosses the ring.
  for (int a = 0; a < 360; ++a) {
    // One degree at radius 50 is about 0.87 pixels, so neighbouring samples lie less than a pixel
    // apart.
    const double t = a * std::numbers::pi / 180;
    const int x = static_cast<int>(std::lround(320 + 50 * std::cos(t)));
    // Rows count downwards while angles turn counter-clockwise, hence the minus.
    const int y = static_cast<int>(std::lround(240 - 50 * std::sin(t)));
    EXPECT_EQ(At(x, y), 15) << a;
  }
}

TEST_F(EllipseTest, EllipseReachesItsRadii) {
  // The ends lie at 300 - 80 and 300 + 80 across, 200 - 30 and 200 + 30 down. The pixel beyond an
  // end and the centre stay blank.
  g.Ellipse(300, 200, 0, 360, 80, 30);
  EXPECT_EQ(At(380, 200), 15);
  EXPECT_EQ(At(220, 200), 15);
  EXPECT_EQ(At(300, 170), 15);
  EXPECT_EQ(At(300, 230), 15);
  EXPECT_EQ(At(381, 200), 0);
  EXPECT_EQ(At(300, 231), 0);
  EXPECT_EQ(At(300, 200), 0);
}

struct ArcCase {
  const char* name;
  uint16_t start, end;
  bool right, top, left, bottom;  // which axis ends are drawn
  friend void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }
};

class ArcTest : public GraphicsTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTest, DrawsCounterClockwiseFromStartToEnd) {
  const ArcCase& c = GetParam();
  g.Ellipse(320, 240, c.start, c.end, 100, 60);
  // Comparing with the flag checks both ways: an end outside the arc must not be drawn.
  EXPECT_EQ(At(420, 240) == 15, c.right);
  EXPECT_EQ(At(320, 180) == 15, c.top);
  EXPECT_EQ(At(220, 240) == 15, c.left);
  EXPECT_EQ(At(320, 300) == 15, c.bottom);
}

// Angle 0 is the right end, 90 the top, 180 the left and 270 the bottom. An end below the start
// runs on through 360, so 270 to 90 leaves out only the left. Angles over 360 are reduced: 450 to
// 540 is 90 to 180.
INSTANTIATE_TEST_SUITE_P(Arcs, ArcTest,
                         ::testing::Values(ArcCase{"Full", 0, 360, true, true, true, true},
                                           ArcCase{"FirstQuadrant", 0, 90, true, true, false,
                                                   false},
                                           ArcCase{"UpperHalf", 0, 180, true, true, true, false},
                                           ArcCase{"LeftHalf", 90, 270, false, true, true, true},
                                           ArcCase{"Wrapping", 270, 90, true, true, false, true},
                                           ArcCase{"Over360", 450, 540, false, true, true, false}),
                         CaseName());

TEST_F(EllipseTest, StartAngleOneLeavesOutTheFirstDegree) {
  g.SetColor(4);
  g.Ellipse(320, 240, 0, 360, 200, 200);
  g.SetColor(15);
  g.Ellipse(320, 240, 1, 360, 200, 200);  // colour 4 stays where this arc leaves a gap
  int gap = 0;
  for (const uint8_t p : m.video.pixels) gap += p == 4;
  EXPECT_GT(gap, 0);
  // One degree at radius 200 is about 3.5 pixels of outline.
  EXPECT_LT(gap, 6);
  // The gap lies just above the right end of the horizontal axis.
  EXPECT_EQ(At(520, 239), 4);
  // Ten rows up is about 2.9 degrees, well past the start of the second arc, so colour 15 has
  // covered the 4.
  EXPECT_EQ(At(520, 230), 15);
}

TEST_F(EllipseTest, FillEllipseFillsWithTheFillStyleAndOutlinesInTheDrawingColour) {
  g.SetColor(2);
  g.SetFillStyle(SolidFill, 4);
  g.FillEllipse(100, 100, 20, 20);
  EXPECT_EQ(At(100, 100), 4);
  EXPECT_EQ(At(110, 95), 4);
  EXPECT_EQ(At(120, 100), 2);
  EXPECT_EQ(At(100, 80), 2);
  EXPECT_EQ(At(121, 100), 0);
  // An empty fill is still painted, in colour 0, so it wipes out the 4 from the first fill.
  g.SetFillStyle(EmptyFill, 4);
  g.FillEllipse(100, 100, 20, 20);
  EXPECT_EQ(At(100, 100), 0);
  EXPECT_EQ(At(120, 100), 2);
}

TEST_F(EllipseTest, HugeShapesAreClippedAndCheap) {
  const int64_t before = m.clock.Now();
  g.SetLineStyle(SolidLn, 0, ThickWidth);
  g.Circle(-32768, -32768, 65535);
  g.Ellipse(32767, 0, 0, 360, 65535, 65535);
  g.Ellipse(320, 240, 0, 360, 65535, 10);
  g.Ellipse(320, 240, 1, 360, static_cast<uint16_t>(-5), 20);  // aim's crosshair, radius -5
  g.FillEllipse(320, 240, 65535, 65535);
  // The limit is 200 ms of emulated time for all five shapes.
  EXPECT_LT(m.clock.Now() - before, int64_t{200'000'000});
  // The last ellipse's outline is far off the screen, so the lit corners come from its fill.
  EXPECT_EQ(At(0, 0), 15);
  EXPECT_EQ(At(639, 479), 15);
}

TEST_F(EllipseTest, HugeArcsDrawTheirVisibleFlatParts) {
  // The cast makes the horizontal radius 65531. Within 320 pixels of the centre such a curve bends
  // by far less than a pixel, so its top and bottom show as straight rows at 240 - 20 and 240 +
  // 20. The gap below 1 degree falls beyond the right edge.
  g.Ellipse(320, 240, 1, 360, static_cast<uint16_t>(-5), 20);
  for (const int x : {0, 320, 639}) {
    EXPECT_EQ(At(x, 220), 15) << x;
    EXPECT_EQ(At(x, 260), 15) << x;
    EXPECT_EQ(At(x, 240), 0) << x;
  }
}

}  // namespace
}  // namespace pc::testing
