#include "platform/hosts/common/picture_layout.h"

#include <gtest/gtest.h>

namespace pc::host {
namespace {

struct LayoutCase {
  int area_w, area_h;
  Rect expected;
};

TEST(PictureLayout, WholeScalesWhereTheyFitAndFourByThreeOtherwise) {
  const LayoutCase cases[] = {
      {640, 480, {0, 0, 640, 480}},          // exactly the screen
      {1280, 960, {0, 0, 1280, 960}},        // the default window, twice the screen
      {1920, 1080, {320, 60, 1280, 960}},    // a wide desktop: twice, centred
      {1279, 959, {319, 239, 640, 480}},     // just short of twice: once, centred
      {3840, 2160, {640, 120, 2560, 1920}},  // four times
      {600, 480, {0, 15, 600, 450}},         // narrower than the screen: 4:3 letterbox
      {640, 300, {120, 0, 400, 300}},        // lower than the screen: 4:3 pillarbox
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(PictureRect(c.area_w, c.area_h), c.expected) << c.area_w << "x" << c.area_h;
  }
}

// Fit fills the area at 4:3 wherever a whole multiple would leave borders.
TEST(PictureLayout, FitFillsTheAreaAtFourByThree) {
  const LayoutCase cases[] = {
      {1280, 960, {0, 0, 1280, 960}},      // a whole multiple: the same as Whole
      {1366, 768, {171, 0, 1024, 768}},    // a laptop: 1.6 times, where Whole is once
      {1920, 1080, {240, 0, 1440, 1080}},  // 2.25 times, where Whole is twice
      {1000, 600, {100, 0, 800, 600}},
      {600, 480, {0, 15, 600, 450}},  // narrower than the screen: as Whole
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(PictureRect(c.area_w, c.area_h, Scaling::Fit), c.expected)
        << c.area_w << "x" << c.area_h;
  }
}

// The sharp step is the largest whole multiple of the source under the picture; full screen fits
// where a whole multiple would cover less than 70 % of the screen.
TEST(PictureLayout, SharpStepAndFullScreenScaling) {
  EXPECT_EQ(SharpScale({0, 0, 1440, 1080}), 2);
  EXPECT_EQ(SharpScale({0, 0, 1024, 768}), 1);
  EXPECT_EQ(SharpScale({0, 0, 600, 450}), 0);
  EXPECT_EQ(SharpScale({0, 0, 1440, 1080}, 640, 400), 2);  // the text screen, 640x400
  EXPECT_EQ(SharpScale({0, 0, 1280, 960}, 640, 400), 2);
  const struct {
    int w, h;
    Scaling expected;
  } screens[] = {
      {1366, 768, Scaling::Fit},   {1920, 1080, Scaling::Fit},   {1600, 1200, Scaling::Fit},
      {3840, 2160, Scaling::Fit},  {1280, 1024, Scaling::Whole}, {2560, 1440, Scaling::Whole},
      {1280, 960, Scaling::Whole}, {640, 480, Scaling::Whole},
  };
  for (const auto& s : screens) {
    EXPECT_EQ(FullScreenScaling(s.w, s.h), s.expected) << s.w << "x" << s.h;
  }
}

TEST(PictureLayout, WindowPointsMapToScreenPointsInsideTheScreen) {
  const Rect twice = PictureRect(1920, 1080);
  EXPECT_EQ(ToScreen(twice, 320, 60), (ScreenPoint{0, 0}));
  EXPECT_EQ(ToScreen(twice, 321, 61), (ScreenPoint{0, 0}));
  EXPECT_EQ(ToScreen(twice, 322, 62), (ScreenPoint{1, 1}));
  EXPECT_EQ(ToScreen(twice, 1599, 1019), (ScreenPoint{639, 479}));
  EXPECT_EQ(ToScreen(twice, 0, 0), (ScreenPoint{0, 0}));            // on the border
  EXPECT_EQ(ToScreen(twice, 1919, 1079), (ScreenPoint{639, 479}));  // on the border
  EXPECT_EQ(ToScreen(twice, -50, 5000), (ScreenPoint{0, 479}));     // outside the window
}

// Where the picture is at least the screen's size; a smaller one shows several pixels as one.
TEST(PictureLayout, ScreenPointsGoThereAndBackUnchanged) {
  for (const Rect picture : {PictureRect(640, 480), PictureRect(1280, 960), PictureRect(700, 500),
                             PictureRect(2560, 1440), PictureRect(1366, 768, Scaling::Fit)}) {
    for (int x = 0; x < 640; x += 7) {
      for (int y = 0; y < 480; y += 5) {
        const ScreenPoint w = ToWindow(picture, x, y);
        ASSERT_EQ(ToScreen(picture, w.x, w.y), (ScreenPoint{x, y}))
            << picture.w << "x" << picture.h << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace pc::host
