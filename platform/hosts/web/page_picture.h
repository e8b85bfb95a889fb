// The page's picture: where the screen stands in the page's area (in device pixels, whole
// multiples or fit, as the player chose or as suits the area), and the screen shown there whole
// when it changed, as RGBA with the driver's arrow.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/common/screen_watch.h"
#include "platform/machine/machine.h"
#include "platform/machine/types.h"

namespace pc::web {

class PagePicture {
 public:
  explicit PagePicture(std::optional<host::Scaling> scaling) : scaling_(scaling) {}

  // The area's size in device pixels, and the player's choice of size (none: as suits the area);
  // each places the picture anew.
  void SetArea(int w, int h);
  void SetScaling(std::optional<host::Scaling> scaling);
  std::optional<host::Scaling> scaling() const { return scaling_; }
  const host::Rect& rect() const { return picture_; }

  // Looks at the screen and shows it when it changed; true when it did.
  bool Look(const Machine& machine);
  // Shows the screen as it stands.
  void Show(const Machine& machine);

 private:
  void Place();

  host::ScreenWatch watch_;
  host::Rect picture_{0, 0, kScreenWidth, kScreenHeight};
  int area_w_ = kScreenWidth, area_h_ = kScreenHeight;
  std::optional<host::Scaling> scaling_;
  std::vector<uint32_t> rgba_;
};

}  // namespace pc::web
