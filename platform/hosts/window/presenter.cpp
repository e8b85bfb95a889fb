#include "platform/hosts/window/presenter.h"

#include <algorithm>
#include <array>

#include "platform/hosts/common/mouse_arrow.h"
#include "platform/machine/screen_picture.h"

namespace pc::window {
namespace {

void SetScaleMode(SDL_Texture* texture, SDL_ScaleMode mode, SDL_ScaleMode& current) {
  if (mode == current) return;
  SDL_SetTextureScaleMode(texture, mode);
  current = mode;
}

}  // namespace

void Presenter::Present(SDL_Renderer* renderer, const Machine& machine, host::ScreenWatch& watch,
                        host::Scaling scaling) {
  if (!Upload(renderer, machine, watch)) return;
  Draw(renderer, scaling);
  SDL_RenderPresent(renderer);
}

// Converts the rows that changed and uploads them alone; false when there is no texture.
bool Presenter::Upload(SDL_Renderer* renderer, const Machine& machine, host::ScreenWatch& watch) {
  int width = kScreenWidth, height = kScreenHeight;
  host::ScreenWatch::Rows rows = watch.TakeRows();
  if (!watch.Graphics()) {
    const ScreenPicture picture = ComposeScreenPicture(machine);
    width = picture.width;
    height = picture.height;
    argb_.resize(picture.index.size());
    PaintIndexed(picture.index.data(), picture.index.size(),
                 PackColours(picture.colours, PixelWord::kArgb), argb_.data());
    rows.all = true;
  }
  if (screen_ == nullptr || width_ != width || height_ != height) {
    screen_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height));
    sharp_.reset();
    if (screen_ == nullptr) return false;
    width_ = width;
    height_ = height;
    screen_mode_ = SDL_ScaleModeNearest;
    rows.all = true;
  }
  int first = rows.all ? 0 : rows.first;
  int last = rows.all ? height - 1 : rows.last;
  if (watch.Graphics()) {
    argb_.resize(static_cast<size_t>(width) * height);
    if (watch.ArrowShown()) {
      first = std::min(first, std::max(watch.ArrowY(), 0));
      last =
          std::max(last, std::min(watch.ArrowY() + host::ScreenWatch::kArrowRows - 1, height - 1));
    }
    if (first <= last) {
      const size_t from = static_cast<size_t>(first) * width;
      PaintIndexed(watch.Pixels().data() + from, static_cast<size_t>(last + 1 - first) * width,
                   PackColours(watch.Colours(), PixelWord::kArgb), argb_.data() + from);
    }
    if (watch.ArrowShown()) host::DrawArrow(argb_, width, height, watch.ArrowX(), watch.ArrowY());
  }
  if (first <= last) {
    const SDL_Rect changed{0, first, width, last - first + 1};
    SDL_UpdateTexture(screen_.get(), &changed, argb_.data() + static_cast<size_t>(first) * width,
                      width * 4);
  }
  return true;
}

void Presenter::Draw(SDL_Renderer* renderer, host::Scaling scaling) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
  const host::Rect r = host::PictureRect(out_w, out_h, scaling);
  const SDL_Rect target{r.x, r.y, r.w, r.h};
  if (r.w != out_w || r.h != out_h) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  const int sharp = host::SharpScale(r, width_, height_);
  const bool smoothed_rest = scaling == host::Scaling::Fit && sharp >= 1 &&
                             (r.w != width_ * sharp || r.h != height_ * sharp);
  if (!smoothed_rest) {
    // Below the screen's own size a plain pick of pixels would drop whole rows and text with them.
    const bool smaller = r.w < width_ || r.h < height_;
    SetScaleMode(screen_.get(), smaller ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, screen_mode_);
    SDL_RenderCopy(renderer, screen_.get(), nullptr, &target);
    return;
  }
  if (sharp_ == nullptr || sharp_scale_ != sharp) {
    sharp_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width_ * sharp, height_ * sharp));
    sharp_scale_ = sharp;
    if (sharp_ != nullptr) SDL_SetTextureScaleMode(sharp_.get(), SDL_ScaleModeLinear);
  }
  SetScaleMode(screen_.get(), SDL_ScaleModeNearest, screen_mode_);
  if (sharp_ == nullptr || SDL_SetRenderTarget(renderer, sharp_.get()) != 0) {
    SDL_RenderCopy(renderer, screen_.get(), nullptr, &target);
    return;
  }
  SDL_RenderCopy(renderer, screen_.get(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderCopy(renderer, sharp_.get(), nullptr, &target);
}

}  // namespace pc::window
