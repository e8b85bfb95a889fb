// Presents the machine's screen in the window: the rows the screen watch took since the last
// frame are converted and uploaded alone, the driver's arrow is drawn over them, and the picture
// is drawn scaled into its place: by whole multiples pixel for pixel, or to fit, first pixel for
// pixel to the largest whole multiple under its size and then smoothed to the rest, so that the
// picture stays sharp with no uneven rows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/common/screen_watch.h"
#include "platform/hosts/window/sdl_handles.h"
#include "platform/machine/machine.h"

namespace pc::window {

class Presenter {
 public:
  void Present(SDL_Renderer* renderer, const Machine& machine, host::ScreenWatch& watch,
               host::Scaling scaling);

 private:
  bool Upload(SDL_Renderer* renderer, const Machine& machine, host::ScreenWatch& watch);
  void Draw(SDL_Renderer* renderer, host::Scaling scaling);

  TextureHandle screen_;  // the screen's own size, 640x480 or the text screen's 640x400
  int width_ = 0, height_ = 0;
  SDL_ScaleMode screen_mode_ = SDL_ScaleModeNearest;
  TextureHandle sharp_;  // the screen at the sharp step's size, for the smoothed remainder
  int sharp_scale_ = 0;
  std::vector<uint32_t> argb_;  // the picture as last presented, the arrow drawn in
};

}  // namespace pc::window
