// The window on the desktop and its renderer (or, drawn by the CPU, its surface): made when the
// program opens its display, with the program's title, icon and window class; its size, full
// screen, and where the picture stands in it. Full screen is the window manager's to give; without
// one (a bare X server) the window is made borderless and laid over the whole display by hand.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/window/sdl_handles.h"

namespace pc::window {

class DisplayWindow {
 public:
  // Makes the window `scale` times the screen's size (0: twice where that fits, else once; a scale
  // larger than the display's free area is reduced to the largest that fits, with a line on
  // standard error). Null when no window can be made; `error` says why.
  static std::unique_ptr<DisplayWindow> Open(const std::string& program, const std::string& title,
                                             int scale, std::string& error);

  SDL_Window* sdl() const { return window_.get(); }
  // The GPU's renderer; null where the CPU draws, into the window's surface.
  SDL_Renderer* renderer() const { return renderer_.get(); }

  // The title, and the name a taskbar or an icon shows, which is the same.
  void SetTitle(const std::string& title);
  void ToggleFullscreen();
  bool Fullscreen() const;
  // The scaling when none is chosen: whole multiples in a window, and in full screen fit where a
  // whole multiple covers too little of the display.
  host::Scaling DefaultScaling() const;
  // The window's size as a whole multiple of the screen's, when it is one; else 0.
  int WholeScale() const;
  // The multiple it opened at.
  int FirstScale() const { return first_scale_; }
  // Called at each change of the window's size. The window manager's own (a window too large for
  // the screen shrunk, or tiled, as it opens; a maximized one) are told apart from the player's:
  // only a change once the window has stood for a moment, and not maximized, is the player's.
  void SizeChanged();
  // The whole multiple the player last resized the window to; 0 for none, or a size that is not
  // one.
  int PlayerScale() const { return player_scale_; }

  // Where the picture stands in the window's own points.
  host::Rect Picture(host::Scaling scaling) const;
  // The host pointer to a screen point, while it is over the window.
  void PointAt(host::Scaling scaling, int sx, int sy);
  // The display's frame interval.
  int64_t FrameIntervalNs() const { return frame_interval_ns_; }

 private:
  DisplayWindow(WindowHandle window, RendererHandle renderer, int first_scale);

  WindowHandle window_;
  RendererHandle renderer_;
  int first_scale_;
  int player_scale_ = 0;
  int64_t opened_ns_;
  int64_t frame_interval_ns_;
  bool covering_ = false;  // laid over the display by hand, with no window manager to do it
  SDL_Rect windowed_{};    // the window's place before that
};

}  // namespace pc::window
