#include "platform/hosts/window/display_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/pacing.h"
#include "platform/hosts/window/renderer_choice.h"
#include "platform/hosts/window/window_icon.h"
#include "platform/hosts/window/x11_display.h"
#include "platform/machine/types.h"

namespace pc::window {
namespace {

// The window's first size: `scale` (0: 2 where it fits, else 1), held to what the display's free
// area can show, with a line when a scale asked for is reduced.
int OpeningScale(const std::string& program, int scale) {
  SDL_Rect usable;
  // With no bounds to measure against, the scale asked for is taken as it is, and 0 becomes 1.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::max(scale, 1);
  // Whole division on both sides, and the tighter side decides: a 640x480 screen in a free area of
  // 1920x1050 gives 3 across and 2 down, so 2. A display too small for even one still gets 1.
  const int fits = std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
  if (scale == 0) return std::min(fits, 2);
  if (scale > fits) {
    std::fprintf(stderr,
                 "%s: scale %d (%dx%d) is larger than the screen's free area of %dx%d; the window "
                 "opens at scale %d\n",
                 program.c_str(), scale, kScreenWidth * scale, kScreenHeight * scale, usable.w,
                 usable.h, fits);
    return fits;
  }
  return scale;
}

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::Open(const std::string& program,
                                                   const std::string& title, int scale,
                                                   std::string& error) {
  scale = OpeningScale(program, scale);
  WindowHandle window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                                       kScreenHeight * scale, SDL_WINDOW_RESIZABLE));
  RendererHandle renderer = window != nullptr ? MakeRenderer(window.get()) : nullptr;
  if (renderer == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL's software renderer would stretch the whole picture into the window's surface each frame:
  // the presenter draws only the rows that changed into that surface itself.
  if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer.get(), &info) == 0 &&
                             (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    renderer.reset();
    if (SDL_GetWindowSurface(window.get()) == nullptr) {
      error = SDL_GetError();
      return nullptr;
    }
  }
  const Icon icon = IconOf(program);
  if (SurfaceHandle surface(
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba), icon.size, icon.size,
                                             32, icon.size * 4, SDL_PIXELFORMAT_RGBA32));
      surface != nullptr) {
    SDL_SetWindowIcon(window.get(), surface.get());
  }
  SetX11IconName(window.get(), title);
  SDL_SetWindowMinimumSize(window.get(), kScreenWidth, kScreenHeight);
  return std::unique_ptr<DisplayWindow>(
      new DisplayWindow(std::move(window), std::move(renderer), scale));
}

DisplayWindow::DisplayWindow(WindowHandle window, RendererHandle renderer, int first_scale)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      first_scale_(first_scale),
      opened_ns_(host::HostNow()),
      frame_interval_ns_(host::kFrameIntervalNs) {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) {
    frame_interval_ns_ = 1'000'000'000 / mode.refresh_rate;
  }
}

bool DisplayWindow::Fullscreen() const {
  // A window laid over the display by hand carries no full-screen flag in SDL, so both have to be
  // asked.
  return covering_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

host::Scaling DisplayWindow::DefaultScaling() const {
  SDL_Rect display;
  if (!Fullscreen() || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &display)) {
    return host::Scaling::Whole;
  }
  return host::FullScreenScaling(display.w, display.h);
}

void DisplayWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
  SetX11IconName(window_.get(), title);
}

void DisplayWindow::SizeChanged() {
  // Long enough for a window manager to have placed the window, too short for a player to have
  // reached for its border.
  constexpr int64_t kSettleNs = 2'000'000'000;
  if (host::HostNow() - opened_ns_ < kSettleNs) return;
  if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0 || Fullscreen()) return;
  player_scale_ = WholeScale();
}

int DisplayWindow::WholeScale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const int scale = w / kScreenWidth;
  // Both sides must match exactly: for a 640x480 screen, 1280x960 gives 2, while 1280x1000 gives
  // 0.
  return scale >= 1 && w == kScreenWidth * scale && h == kScreenHeight * scale ? scale : 0;
}

host::Rect DisplayWindow::Picture(host::Scaling scaling) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return host::PictureRect(w, h, scaling);
}

void DisplayWindow::PointAt(host::Scaling scaling, int sx, int sy) {
  // Without this, a pointer the player has moved to another window would be pulled back.
  if (SDL_GetMouseFocus() != window_.get()) return;
  const host::ScreenPoint w = host::ToWindow(Picture(scaling), sx, sy);
  SDL_WarpMouseInWindow(window_.get(), w.x, w.y);
}

void DisplayWindow::ToggleFullscreen() {
  SDL_Window* w = window_.get();
  // The hand-made form is undone first, since SDL's flags know nothing of it and would lead to
  // entering full screen instead.
  if (covering_) {
    covering_ = false;
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
    return;
  }
  const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  // Borders of any width show that a window manager has framed the window. A failed call or four
  // zeros count as none.
  const bool managed = SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0 &&
                       (top | left | bottom | right) != 0;
  SDL_Rect display;
  if (full || managed || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &display) != 0) {
    SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  covering_ = true;
  // The place must be read before the border, position and size change, or the way back would lead
  // to the covering size.
  SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
  SDL_SetWindowBordered(w, SDL_FALSE);
  SDL_SetWindowPosition(w, display.x, display.y);
  SDL_SetWindowSize(w, display.w, display.h);
}

}  // namespace pc::window
