// The emulated durations of the programs' drawing workloads, which set the pace of their wipes,
// animations and closing on a period PC.
#include <functional>

#include "platform/graph/graph.h"
#include "platform/parts/clock.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

// The clock counts in nanoseconds; these turn the cases' milliseconds and microseconds into its
// unit.
constexpr int64_t kMs = 1'000'000;
constexpr int64_t kUs = 1'000;

struct CostCase {
  const char* name;
  std::function<void(Graph&)> work;
  int64_t delays_ms;  // waits the workload also makes, which the clock's Delay adds
  int64_t low_us, high_us;
  // GoogleTest finds this by argument lookup and shows the name in failures instead of the
  // struct's raw bytes.
  friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }
};

// The graphics fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CostTest : public GraphicsTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CostTest, TakesItsPeriodTime) {
  const CostCase& c = GetParam();
  // Time is taken from the emulated clock, so the speed of the machine running the tests does not
  // matter.
  const int64_t before = m.clock.Now();
  c.work(g);
  // TitleWipe adds 481 * 10 = 4810 ms here, which leaves 1190 to 3190 ms of its 6 to 8 s for the
  // drawing calls.
  const int64_t took = m.clock.Now() - before + c.delays_ms * kMs;
  EXPECT_GE(took, c.low_us * kUs) << took / 1e6 << " ms";
  EXPECT_LE(took, c.high_us * kUs) << took / 1e6 << " ms";
}

// The repeated SetColor calls draw nothing and are there for the time they take. PracticeWipe
// makes 301 * 5001 = 1,505,301 of them, so its upper limit of 2 s allows about 1.3 us for each.
void Wipe(Graph& g, int rows, int16_t width, int16_t offset) {
  for (int16_t s = 0; s < rows; ++s) {
    for (int k = 0; k < 5001; ++k) g.SetColor(static_cast<uint16_t>(k));
    g.Line(0, static_cast<int16_t>(s + offset), width, static_cast<int16_t>(s + offset));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Workloads, CostTest,
    ::testing::Values(CostCase{"PracticeWipe", [](Graph& g) { Wipe(g, 301, 580, 4); }, 0, 1'000'000,
                               2'000'000},
                      CostCase{"TitleWipe", [](Graph& g) { Wipe(g, 481, 640, 0); }, 481 * 10,
                               6'000'000, 8'000'000},
                      CostCase{"ClosingCircles",
                               [](Graph& g) {
                                 g.SetLineStyle(DottedLn, 0, ThickWidth);
                                 uint16_t radius = 400;
                                 // This makes 401 circles, with radii from 399 down to 0 and then
                                 // one more: the last decrement wraps to 65535, a circle that lies
                                 // wholly off the screen.
                                 for (int step = 0; step <= 400; ++step)
                                   g.Circle(320, 240, --radius);
                               },
                               0, 500'000, 1'500'000},
                      CostCase{"PixelPicture",
                               [](Graph& g) {
                                 for (int16_t y = 0; y < kScreenHeight; ++y) {
                                   // 640 * 480 = 307,200 pixels in 0.5 to 1.5 s, or about 1.6 to
                                   // 4.9 us for each PutPixel.
                                   for (int16_t x = 0; x < kScreenWidth; ++x)
                                     g.PutPixel(x, y, x ^ y);
                                 }
                               },
                               0, 500'000, 1'500'000},
                      CostCase{"ClearDevice", [](Graph& g) { g.ClearDevice(); }, 0, 5'000, 20'000},
                      CostCase{"Crosshair",
                               [](Graph& g) {
                                 // Both corners belong to the image, so 0 to 16 is 17 pixels each
                                 // way.
                                 std::vector<uint8_t> background(g.ImageSize(0, 0, 16, 16));
                                 std::vector<uint8_t> image(background.size());
                                 g.GetImage(0, 0, 16, 16, image);
                                 g.GetImage(100, 100, 116, 116, background);
                                 g.PutImage(100, 100, image, XORPut);
                                 // A second XOR with the same image brings the old pixels back.
                                 g.PutImage(100, 100, image, XORPut);
                               },
                               0, 500, 2'000},
                      CostCase{"ThickCircle",
                               [](Graph& g) {
                                 g.SetLineStyle(SolidLn, 0, ThickWidth);
                                 g.Circle(320, 240, 50);
                               },
                               0, 1'000, 4'000}),
    CaseName());

// Nothing here touches the screen: the circle runs far around it, the others lie beyond its left
// or top edge. The four calls together get 0.1 ms, so the cost must follow the visible part and
// not the size of the shape.
TEST_F(GraphicsTest, OffScreenWorkIsCheap) {
  const int64_t before = m.clock.Now();
  g.SetLineStyle(SolidLn, 0, ThickWidth);
  g.Circle(320, 240, 65535);
  g.Line(-32768, -32768, -32768, 32767);
  g.Bar(-32768, -32768, -1, -1);
  g.OutTextXY(-32768, -32768, "far away");
  EXPECT_LT(m.clock.Now() - before, 100'000);
}

}  // namespace
}  // namespace pc::testing
