// The bevelled panel: its box, the four faces with their black edges, and the settings it leaves.
#include "hunt/panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graph/graph.h"
#include "platform/parts/video.h"
#include "tests/hunt/test_machine.h"

namespace hunt_modules {
namespace {

struct Spot {
  int x, y;
  uint8_t colour;
  const char* what;
};

TEST(Panel, BoxFacesAndEdgesLieWhereTheCornersSay) {
  TestMachine t;
  ASSERT_EQ(t.RunGraphics([](pc::Machine& m) {
    // Colour 9 behind the panel tells untouched pixels from the black edges, which a black screen
    // could not.
    m.graph.SetFillStyle(pc::SolidFill, 9);
    m.graph.Bar(0, 0, 639, 479);
    hunt::Panel(m).DrawPanel(208, 5);
  }),
            0);
  // The box spans columns 208 to 448 and rows 5 to 45. The bevel is 3 wide, so its outer corners
  // are at 205, 2 and 451, 49. Three inner edges lie on the box itself, but the bottom one lies on
  // row 46, just under it.
  const std::vector<Spot> spots{
      {205, 2, 0, "outer top-left corner"},
      {204, 1, 9, "outside the top-left corner"},
      {451, 2, 0, "outer top-right corner"},
      {451, 49, 0, "outer bottom-right corner"},
      {205, 49, 0, "outer bottom-left corner"},
      {452, 50, 9, "outside the bottom-right corner"},
      {206, 25, 15, "left face"},
      {320, 3, 15, "top face"},
      {450, 25, 3, "right face"},
      {320, 48, 3, "bottom face"},
      {208, 25, 0, "left face's inner edge on the box's first column"},
      {320, 5, 0, "top face's inner edge on the box's top row"},
      {448, 25, 0, "right face's inner edge on the box's last column"},
      {320, 45, 11, "the box's last row"},
      {320, 46, 0, "bottom face's edge just under the box"},
      {209, 6, 11, "box just inside its top-left corner"},
      {447, 44, 11, "box just inside its bottom-right corner"},
      {320, 24, 11, "middle of the box"},
  };
  for (const Spot& s : spots) {
    EXPECT_EQ(t.machine().video.Pixel(s.x, s.y), s.colour)
        << s.what << " (" << s.x << ", " << s.y << ")";
  }
}

// The fill left behind is the 3 of the right and bottom faces and not the 11 seen in the box, so
// code that fills after DrawPanel gets 3 unless it sets its own.
TEST(Panel, LeavesColourBlackAndSolidCyanFill) {
  TestMachine t;
  ASSERT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Panel(m).DrawPanel(100, 200); }), 0);
  const auto& s = t.machine().graph.state();
  EXPECT_EQ(s.colour, 0);
  EXPECT_EQ(s.fill_pattern, pc::SolidFill);
  EXPECT_EQ(s.fill_colour, 3);
}

TEST(Panel, PaintedAgainCoversTextInTheBox) {
  TestMachine once;
  ASSERT_EQ(once.RunGraphics([](pc::Machine& m) { hunt::Panel(m).DrawPanel(208, 5); }), 0);
  TestMachine twice;
  ASSERT_EQ(twice.RunGraphics([](pc::Machine& m) {
    hunt::Panel panel(m);
    panel.DrawPanel(208, 5);
    m.graph.SetTextStyle(pc::DefaultFont, pc::HorizDir, 2);
    // Fourteen letters of 16 pixels take 224, so the text ends at column 433, and the second line
    // ends at row 43. Both stay inside the box, where the repaint can cover them.
    m.graph.OutTextXY(210, 8, "WWWWWWWWWWWWWW");
    m.graph.OutTextXY(210, 28, "WWWWWWWWWWWWWW");
    panel.DrawPanel(208, 5);
  }),
            0);
  EXPECT_TRUE(once.screen() == twice.screen());
}

TEST(Bevel, FacesLieOutsideTheRectangle) {
  TestMachine t;
  ASSERT_EQ(
      t.RunGraphics([](pc::Machine& m) { hunt::Panel(m).DrawBevel(100, 100, 200, 150, 20, 20); }),
      0);
  // The screen starts black, so 0 means not painted. With faces 20 wide the left one reaches out
  // to column 80: 85 is on it and 79 is past it.
  const pc::Video& v = t.machine().video;
  EXPECT_EQ(v.Pixel(85, 125), 15);  // left face
  EXPECT_EQ(v.Pixel(150, 85), 15);  // top face
  EXPECT_EQ(v.Pixel(215, 125), 3);  // right face
  EXPECT_EQ(v.Pixel(150, 165), 3);  // bottom face
  EXPECT_EQ(v.Pixel(150, 125), 0);  // the rectangle itself is left alone
  EXPECT_EQ(v.Pixel(79, 125), 0);   // outside the left face
}

}  // namespace
}  // namespace hunt_modules
