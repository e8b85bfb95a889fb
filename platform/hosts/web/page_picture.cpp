#include "platform/hosts/web/page_picture.h"

#include "platform/hosts/common/mouse_arrow.h"
#include "platform/hosts/web/page_host.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/mouse.h"
#include "platform/support/colour.h"

namespace pc::web {

void PagePicture::SetArea(int w, int h) {
  area_w_ = w;
  area_h_ = h;
  Place();
}

void PagePicture::SetScaling(std::optional<host::Scaling> scaling) {
  scaling_ = scaling;
  Place();
}

// The page shows whole frames, so the rows the watch marks are dropped: left to pile up, they would
// have it compare the whole screen at every look, although nothing was drawn.
bool PagePicture::Look(const Machine& machine) {
  const bool changed = watch_.Changed(machine);
  watch_.TakeRows();
  if (changed) Show(machine);
  return changed;
}

void PagePicture::Show(const Machine& machine) {
  const ScreenPicture frame = ComposeScreenPicture(machine);
  if (frame.width <= 0 || frame.height <= 0) return;
  rgba_.resize(frame.index.size());
  PaintIndexed(frame.index.data(), frame.index.size(),
               PackColours(frame.colours, PixelWord::kRgbaLittleEnd), rgba_.data());
  // The arrow is black and white, the same in either byte order.
  if (watch_.ArrowShown() && frame.height == kScreenHeight) {
    host::DrawArrow(rgba_, frame.width, frame.height, machine.mouse.X(), machine.mouse.Y());
  }
  page_present(reinterpret_cast<const uint8_t*>(rgba_.data()), frame.width, frame.height);
}

// In the area's device pixels, so that a whole multiple is whole on the screen too.
void PagePicture::Place() {
  const host::Scaling scaling = scaling_.value_or(host::FullScreenScaling(area_w_, area_h_));
  picture_ = host::PictureRect(area_w_, area_h_, scaling);
  page_place_picture(picture_.x, picture_.y, picture_.w, picture_.h);
}

}  // namespace pc::web
