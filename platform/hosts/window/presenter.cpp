#include "platform/hosts/window/presenter.h"

#include <algorithm>

#include "platform/hosts/common/host_line.h"
#include "platform/hosts/common/mouse_arrow.h"
#include "platform/machine/screen_picture.h"

namespace pc::window {
namespace {

void SetScaleMode(SDL_Texture* texture, SDL_ScaleMode mode, SDL_ScaleMode& current) {
  if (mode == current) return;
  SDL_SetTextureScaleMode(texture, mode);
  current = mode;
}

// A surface whose pixels are the picture's own ARGB words (the alpha byte unused or opaque).
bool TakesArgb(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         surface->format->format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

void Presenter::Present(DisplayWindow& display, const Machine& machine, host::ScreenWatch& watch,
                        host::Scaling scaling, bool whole, std::string_view line) {
  const RowSpan rows = Convert(machine, watch, line);
  if (display.renderer() == nullptr) {
    DrawOnSurface(display.sdl(), rows, scaling, whole);
    return;
  }
  if (!Upload(display.renderer(), rows)) return;
  Draw(display.renderer(), scaling);
  SDL_RenderPresent(display.renderer());
}

RowSpan Presenter::Convert(const Machine& machine, host::ScreenWatch& watch,
                           std::string_view line) {
  const host::ScreenWatch::Rows rows = watch.TakeRows();
  if (!watch.Graphics()) {
    const ScreenPicture picture = ComposeScreenPicture(machine);
    resized_ = resized_ || width_ != picture.width || height_ != picture.height;
    width_ = picture.width;
    height_ = picture.height;
    argb_.resize(picture.index.size());
    PaintIndexed(picture.index.data(), picture.index.size(),
                 PackColours(picture.colours, PixelWord::kArgb), argb_.data());
    if (!line.empty()) host::DrawHostLine(argb_, width_, height_, line);
    line_shown_ = !line.empty();
    return {0, height_ - 1};
  }
  resized_ = resized_ || width_ != kScreenWidth || height_ != kScreenHeight;
  width_ = kScreenWidth;
  height_ = kScreenHeight;
  argb_.resize(static_cast<size_t>(width_) * height_);
  RowSpan changed = rows.all || resized_ ? RowSpan{0, height_ - 1} : RowSpan{rows.first, rows.last};
  if (!changed.Empty()) {
    const size_t from = static_cast<size_t>(changed.first) * width_;
    PaintIndexed(watch.Pixels().data() + from,
                 static_cast<size_t>(changed.last + 1 - changed.first) * width_,
                 PackColours(watch.Colours(), PixelWord::kArgb), argb_.data() + from);
  }
  if (!line.empty() || line_shown_) {
    // The rows under the host's line are painted again while it shows and once after it goes.
    const int top = height_ - host::kHostLineRows;
    const size_t from = static_cast<size_t>(top) * width_;
    PaintIndexed(watch.Pixels().data() + from, static_cast<size_t>(host::kHostLineRows) * width_,
                 PackColours(watch.Colours(), PixelWord::kArgb), argb_.data() + from);
    if (!line.empty()) host::DrawHostLine(argb_, width_, height_, line);
    line_shown_ = !line.empty();
    changed = {changed.Empty() ? top : std::min(changed.first, top), height_ - 1};
  }
  if (watch.ArrowShown()) {
    // The arrow is drawn whole over rows that were converted again, so its rows count as changed.
    host::DrawArrow(argb_, width_, height_, watch.ArrowX(), watch.ArrowY());
    changed.first = std::min(changed.first, std::max(watch.ArrowY(), 0));
    changed.last = std::max(
        changed.last, std::min(watch.ArrowY() + host::ScreenWatch::kArrowRows - 1, height_ - 1));
  }
  return changed;
}

// Uploads the rows that changed; false when there is no texture.
bool Presenter::Upload(SDL_Renderer* renderer, RowSpan rows) {
  if (screen_ == nullptr || texture_w_ != width_ || texture_h_ != height_) {
    screen_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    width_, height_));
    sharp_.reset();
    if (screen_ == nullptr) return false;
    texture_w_ = width_;
    texture_h_ = height_;
    screen_mode_ = SDL_ScaleModeNearest;
    rows = {0, height_ - 1};
  }
  resized_ = false;
  if (!rows.Empty()) {
    const SDL_Rect changed{0, rows.first, width_, rows.last - rows.first + 1};
    SDL_UpdateTexture(screen_.get(), &changed,
                      argb_.data() + static_cast<size_t>(rows.first) * width_, width_ * 4);
  }
  return true;
}

void Presenter::Draw(SDL_Renderer* renderer, host::Scaling scaling) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
  const host::Rect r = host::PictureRect(out_w, out_h, scaling);
  const SDL_Rect target{r.x, r.y, r.w, r.h};
  // Black is needed only where the picture leaves part of the window uncovered.
  if (r.w != out_w || r.h != out_h) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  const int sharp = host::SharpScale(r, width_, height_);
  // A 640x480 screen fitted to 1600x1200 has a sharp step of 2: it is first enlarged to 1280x960
  // pixel for pixel, then smoothed up to 1600x1200.
  const bool smoothed_rest = scaling == host::Scaling::Fit && sharp >= 1 &&
                             (r.w != width_ * sharp || r.h != height_ * sharp);
  if (!smoothed_rest) {
    // Below the screen's own size a plain pick of pixels would drop whole rows and text with them.
    const bool smaller = r.w < width_ || r.h < height_;
    SetScaleMode(screen_.get(), smaller ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, screen_mode_);
    SDL_RenderCopy(renderer, screen_.get(), nullptr, &target);
    return;
  }
  // The sharp texture is kept from frame to frame and remade when the step changes.
  if (sharp_ == nullptr || sharp_scale_ != sharp) {
    sharp_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width_ * sharp, height_ * sharp));
    sharp_scale_ = sharp;
    if (sharp_ != nullptr) SDL_SetTextureScaleMode(sharp_.get(), SDL_ScaleModeLinear);
  }
  SetScaleMode(screen_.get(), SDL_ScaleModeNearest, screen_mode_);
  // Without a usable sharp texture the screen is drawn straight to its place, unsmoothed.
  if (sharp_ == nullptr || SDL_SetRenderTarget(renderer, sharp_.get()) != 0) {
    SDL_RenderCopy(renderer, screen_.get(), nullptr, &target);
    return;
  }
  SDL_RenderCopy(renderer, screen_.get(), nullptr, nullptr);
  // Drawing must go back to the window before the last copy, which would otherwise land in sharp_
  // itself.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderCopy(renderer, sharp_.get(), nullptr, &target);
}

// Draws the window rows that show the changed rows and shows those alone; everything after a
// change of the window's surface, of the picture's place or size, or when asked.
void Presenter::DrawOnSurface(SDL_Window* window, RowSpan rows, host::Scaling scaling, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const host::Rect picture = host::PictureRect(surface->w, surface->h, scaling);
  whole = whole || resized_ || surface != surface_ || picture != picture_;
  resized_ = false;
  if (whole) {
    surface_ = surface;
    picture_ = picture;
    scaler_.Plan(width_, height_, picture);
  }
  const RowSpan band =
      whole ? RowSpan{0, surface->h - 1} : scaler_.TargetRows(rows.first, rows.last);
  if (band.Empty()) return;
  SDL_Surface* target = surface;
  if (!TakesArgb(surface)) {
    if (canvas_ == nullptr || canvas_->w != surface->w || canvas_->h != surface->h) {
      canvas_.reset(
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888));
      if (canvas_ == nullptr) return;
    }
    target = canvas_.get();
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  scaler_.Draw(argb_.data(), {static_cast<uint32_t*>(target->pixels), target->pitch / 4}, band);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_Rect shown = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                         : SDL_Rect{picture.x, band.first, picture.w, band.last - band.first + 1};
  if (target != surface) SDL_BlitSurface(target, &shown, surface, &shown);
  SDL_UpdateWindowSurfaceRects(window, &shown, 1);
}

}  // namespace pc::window
