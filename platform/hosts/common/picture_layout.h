// Where the screen stands in the window or the page, and the mapping between their points and
// screen points. Two ways to scale: by a whole number, sharp but with borders, or to fit the area
// at 4:3, sharp up to the largest whole multiple and smoothed over the rest.
#pragma once

#include "platform/machine/types.h"

namespace pc::host {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

enum class Scaling {
  Whole,  // the largest whole multiple of 640x480 that fits; the largest 4:3 below the screen's
          // size
  Fit,    // the largest 4:3 rectangle that fits
};

// The picture's place in an output area of the given size, centred.
Rect PictureRect(int area_w, int area_h, Scaling scaling = Scaling::Whole);

// The sharp part of showing a source_w x source_h picture at `picture`'s size: the largest whole
// multiple of the source that is no larger, drawn pixel for pixel; what remains up to the picture's
// size is smoothed. 0 when the picture is smaller than the source: it is only smoothed down.
int SharpScale(const Rect& picture, int source_w = kScreenWidth, int source_h = kScreenHeight);

// The scaling a screen of this size starts with in full screen: Fit where a whole multiple would
// cover less than 70 % of it (640x480 on 1366x768, 1280x960 on 1920x1080), else Whole.
Scaling FullScreenScaling(int screen_w, int screen_h);

// A window point as a screen point (0..639, 0..479), held inside the screen.
ScreenPoint ToScreen(const Rect& picture, int wx, int wy);

// The window point at the middle of a screen pixel; ToScreen maps it back to the same pixel.
ScreenPoint ToWindow(const Rect& picture, int sx, int sy);

}  // namespace pc::host
