// Clicks that count: a program that reads the mouse only now and then (the game's menu reads it
// every 500 ms) would miss a quick click whose press and release both fall between two reads. The
// latch holds a button's release back until a read of the mouse has seen its press; a press always
// goes at once. The host hands the machine what the latch gives, so a replay of what the machine
// got repeats the run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pc::host {

class ClickLatch {
 public:
  // The host's button events (bit 0 left, bit 1 right).
  void Press(uint16_t bits);
  void Release(uint16_t bits) { held_ &= static_cast<uint16_t>(~bits); }

  // `reads`: the driver's count of mouse reads. Gives the buttons to hand to the machine now, when
  // they differ from what it has. A press and release both since the last call still count as a
  // press.
  std::optional<uint16_t> Next(uint32_t reads) {
    // Nothing to hand over, as at almost every call: the host asks at every yield.
    if (pressed_ == 0 && held_ == delivered_) return std::nullopt;
    return Change(reads);
  }

  uint16_t Delivered() const { return delivered_; }

 private:
  std::optional<uint16_t> Change(uint32_t reads);

  uint16_t held_ = 0;     // on the host now
  uint16_t pressed_ = 0;  // pressed since the last Next
  uint16_t delivered_ = 0;
  std::array<uint32_t, 2> pressed_at_reads_{};  // the read count when each button went down
};

}  // namespace pc::host
