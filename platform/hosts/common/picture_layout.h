// Where the screen stands in the window: a 4:3 picture, scaled by a whole number where one fits and
// letterboxed otherwise, and the mapping between window points and screen points.
#pragma once

namespace pc::host {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The picture's place in an output area of the given size: the largest whole multiple of 640x480
// that fits, else the largest 4:3 rectangle that does; centred either way.
Rect PictureRect(int area_w, int area_h);

// A window point as a screen point (0..639, 0..479), held inside the screen.
ScreenPoint ToScreen(const Rect& picture, int wx, int wy);

// The window point at the middle of a screen pixel; ToScreen maps it back to the same pixel.
ScreenPoint ToWindow(const Rect& picture, int sx, int sy);

}  // namespace pc::host
