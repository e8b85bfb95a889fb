// Presents the machine's screen in the window: the rows the screen watch took since the last
// frame are converted alone, the driver's arrow is drawn over them, and the picture is drawn scaled
// into its place: by whole multiples pixel for pixel, or to fit, first pixel for pixel to the
// largest whole multiple under its size and then smoothed to the rest, so that the picture stays
// sharp with no uneven rows.
// With a GPU renderer the changed rows are uploaded to a texture and the GPU draws the whole window
// each frame (its back buffer holds nothing from the frame before). Without one the CPU draws into
// the window's own surface (picture_scaler.h), and only the window rows that show the changed rows
// are drawn and shown.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/common/screen_watch.h"
#include "platform/hosts/window/display_window.h"
#include "platform/hosts/window/picture_scaler.h"
#include "platform/hosts/window/sdl_handles.h"
#include "platform/machine/machine.h"

namespace pc::window {

class Presenter {
 public:
  // `whole`: draw the whole window, not only what changed (it was uncovered, resized, retitled).
  // `line`: the host's words over the picture's foot (host_line.h); empty for none.
  void Present(DisplayWindow& display, const Machine& machine, host::ScreenWatch& watch,
               host::Scaling scaling, bool whole, std::string_view line = {});

 private:
  // The picture's rows that changed, converted into argb_, as the first and last.
  RowSpan Convert(const Machine& machine, host::ScreenWatch& watch, std::string_view line);
  bool Upload(SDL_Renderer* renderer, RowSpan rows);
  void Draw(SDL_Renderer* renderer, host::Scaling scaling);
  void DrawOnSurface(SDL_Window* window, RowSpan rows, host::Scaling scaling, bool whole);

  int width_ = 0, height_ = 0;  // the screen's own size, 640x480 or the text screen's 640x400
  std::vector<uint32_t> argb_;  // the picture as last presented, the arrow drawn in
  bool resized_ = true;         // the picture's size changed since it was last drawn
  bool line_shown_ = false;     // the host's line is drawn in argb_
  // With a renderer:
  TextureHandle screen_;  // the picture at its own size
  int texture_w_ = 0, texture_h_ = 0;
  SDL_ScaleMode screen_mode_ = SDL_ScaleModeNearest;
  TextureHandle sharp_;  // the screen at the sharp step's size, for the smoothed remainder
  int sharp_scale_ = 0;
  // On the window's surface:
  PictureScaler scaler_;
  SDL_Surface* surface_ = nullptr;  // the window's, as last drawn on
  host::Rect picture_;              // where the picture stood on it
  SurfaceHandle canvas_;            // ARGB pixels of the surface's size, for a surface of another
                                    // layout
};

}  // namespace pc::window
