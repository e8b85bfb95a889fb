// Opening, resetting and closing the graphics mode.
#include "platform/graph/graph.h"
#include "platform/parts/video.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

// Takes the graphics mode through opening, resetting, closing and reopening, and checks the result
// code, the state and the screen after each step. OpenTest and RegisterTest build their own
// machine, because they need it before any mode is open; the other tests start from the fixture's
// open one. Drawing calls count only between InitGraph and CloseGraph, and both InitGraph and
// SetGraphMode bring back a black screen and the default colour.
struct OpenCase {
  const char* name;
  int16_t driver;
  int16_t mode;
  bool display;
  int16_t result;
  friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class OpenTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenTest, OpensOnlyVgaOnAWorkingDisplay) {
  const OpenCase& c = GetParam();
  QuietBackend backend;
  // Set before the machine is built and the mode is opened, as InitGraph reports grNotDetected
  // without a display.
  backend.display = c.display;
  Machine m(MachineConfig{}, backend);
  int16_t driver = c.driver, mode = c.mode;
  m.graph.InitGraph(driver, mode, "C:\\NOWHERE");
  EXPECT_EQ(m.graph.GraphResult(), c.result);
  EXPECT_EQ(m.graph.GraphResult(), grOk) << "read resets it";
  EXPECT_EQ(m.graph.IsOpen(), c.result == grOk);
  if (c.result == grOk) {
    // InitGraph takes both arguments by reference and writes back what it chose, so Detect comes
    // back as VGA.
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHi);
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, OpenTest,
                         ::testing::Values(OpenCase{"Detect", Detect, 0, true, grOk},
                                           OpenCase{"Vga", VGA, VGAHi, true, grOk},
                                           OpenCase{"Cga", 1, 0, true, grInvalidDriver},
                                           OpenCase{"Negative", -5, 0, true, grInvalidDriver},
                                           OpenCase{"NoDisplay", Detect, 0, false, grNotDetected}),
                         CaseName());

// Registering works without an open mode: InitGraph is not called here.
TEST(RegisterTest, AcceptsTheBuiltInImagesOnly) {
  QuietBackend backend;
  Machine m(MachineConfig{}, backend);
  EXPECT_GE(m.graph.RegisterBGIdriver(&EgaVgaDriver), 0);
  EXPECT_EQ(m.graph.GraphResult(), grOk);
  EXPECT_GE(m.graph.RegisterBGIfont(&TriplexFontImage), 0);
  EXPECT_EQ(m.graph.GraphResult(), grOk);
  EXPECT_EQ(m.graph.RegisterBGIdriver(nullptr), grInvalidDriver);
  EXPECT_EQ(m.graph.RegisterBGIfont(nullptr), grInvalidFont);
}

using ModeTest = GraphicsTest;

TEST_F(ModeTest, ReportsTheScreen) {
  EXPECT_EQ(g.GetMaxX(), 639);
  EXPECT_EQ(g.GetMaxY(), 479);
  EXPECT_EQ(g.GetMaxColor(), 15);
  EXPECT_EQ(g.GetGraphMode(), VGAHi);
  EXPECT_EQ(g.GraphResult(), grOk);
}

TEST_F(ModeTest, SetGraphModeClearsAndRestoresEveryDefault) {
  // A copy, not a reference, so it keeps the values from before the changes below.
  const Graph::State defaults = g.state();
  // Has to come first, since SetTextStyle refuses the font until it is registered.
  g.RegisterBGIfont(&TriplexFontImage);
  g.SetColor(3);
  g.SetFillStyle(HatchFill, 2);
  g.SetLineStyle(DashedLn, 0, ThickWidth);
  g.SetWriteMode(XORPut);
  g.SetTextStyle(TriplexFont, HorizDir, 4);
  g.OutText("abc");
  // Checked while the direction is still horizontal, because that is what moves cp_x; otherwise
  // the later check for 0 would prove nothing.
  ASSERT_NE(g.state().cp_x, 0);
  g.SetTextStyle(TriplexFont, VertDir, 4);
  g.SetPalette(2, 9);
  // Changes the colour register that entry 2 now points to, so that both the palette and the dac
  // differ from their defaults.
  g.SetRGBPalette(9, 1, 2, 3);
  g.SetBkColor(4);
  g.OutTextXY(10, 10, "x");
  g.Bar(0, 0, 5, 5);

  g.SetGraphMode(g.GetGraphMode());

  EXPECT_EQ(CountNot(0), 0);
  const Graph::State& s = g.state();
  EXPECT_EQ(s.colour, 15);
  EXPECT_EQ(s.bk_colour, 0);
  EXPECT_EQ(s.fill_pattern, SolidFill);
  EXPECT_EQ(s.fill_colour, 15);
  EXPECT_EQ(s.line_style, SolidLn);
  EXPECT_EQ(s.line_pattern, 0xFFFF);
  EXPECT_EQ(s.thickness, NormWidth);
  EXPECT_EQ(s.write_mode, CopyPut);
  EXPECT_EQ(s.font, DefaultFont);
  EXPECT_EQ(s.direction, HorizDir);
  EXPECT_EQ(s.text_size, 1);
  EXPECT_EQ(s.cp_x, 0);
  EXPECT_EQ(s.cp_y, 0);
  EXPECT_EQ(s.palette, defaults.palette);
  // The default palette is not the identity: entry 6 selects register 20.
  EXPECT_EQ(s.palette[6], 20);
  const Video fresh;
  EXPECT_EQ(m.video.palette, fresh.palette);
  EXPECT_EQ(m.video.dac, fresh.dac);
}

TEST_F(ModeTest, ClosedModeDrawsNothing) {
  g.CloseGraph();
  EXPECT_FALSE(g.IsOpen());
  // Fill writes the pixels directly and so works on a closed mode. Every pixel must still be 5 at
  // the end, which also rules out a ClearDevice that went through.
  Fill(5);
  g.ClearDevice();
  g.Line(0, 0, 639, 479);
  g.Circle(100, 100, 50);
  g.Bar(0, 0, 639, 479);
  g.PutPixel(1, 1, 2);
  g.OutTextXY(0, 0, "closed");
  g.SetPalette(5, 1);
  g.SetBkColor(3);
  const std::vector<uint8_t> block(210, 0xFF);
  g.PutImage(0, 0, block, CopyPut);
  EXPECT_EQ(Count(5), kScreenWidth * kScreenHeight);
  EXPECT_EQ(m.video.palette[5], 5);
  EXPECT_EQ(m.video.palette[0], 0);
}

// Leaves a red line and colour 4 behind, so that the reopened mode has something to clear and to
// reset.
TEST_F(ModeTest, ReopensAfterClosing) {
  g.SetColor(4);
  g.Line(0, 0, 10, 0);
  g.CloseGraph();
  int16_t driver = Detect, mode = 0;
  g.InitGraph(driver, mode, "");
  EXPECT_EQ(g.GraphResult(), grOk);
  EXPECT_TRUE(g.IsOpen());
  EXPECT_EQ(CountNot(0), 0);
  EXPECT_EQ(g.state().colour, 15);
}

}  // namespace
}  // namespace pc::testing
