/*
 * Joins the buttons held now with those pressed since the last call, so a quick click still shows
 * as a press. A release passes only once the read count has moved on from the one noted at the
 * press.
 */
#include "platform/hosts/common/click_latch.h"

namespace pc::host {

void ClickLatch::Press(uint16_t bits) {
  held_ |= bits;
  pressed_ |= bits;
}

std::optional<uint16_t> ClickLatch::Change(uint32_t reads) {
  const uint16_t held = held_ | pressed_;
  pressed_ = 0;
  uint16_t out = delivered_;
  for (size_t b = 0; b < pressed_at_reads_.size(); ++b) {
    const auto bit = static_cast<uint16_t>(1u << b);
    if ((held & bit) != 0 && (delivered_ & bit) == 0) {
      out |= bit;
      pressed_at_reads_[b] = reads;
    } else if ((held & bit) == 0 && (delivered_ & bit) != 0 && reads != pressed_at_reads_[b]) {
      out &= static_cast<uint16_t>(~bit);
    }
  }
  if (out == delivered_) return std::nullopt;
  delivered_ = out;
  return out;
}

}  // namespace pc::host
