/*
 * Turns host pointer positions into mouse moves, giving none when the screen pixel equals the last
 * one.
 */
#include "platform/hosts/common/pointer_moves.h"

namespace pc::host {

std::optional<InputEvent> PointerMoves::To(const Rect& picture, int x, int y) {
  const ScreenPoint p = ToScreen(picture, x, y);
  if (p == last_) return std::nullopt;
  last_ = p;
  InputEvent e{InputEvent::Kind::MouseMove};
  e.x = p.x;
  e.y = p.y;
  return e;
}

}  // namespace pc::host
