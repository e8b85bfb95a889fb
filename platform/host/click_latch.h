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
  // `held`: the buttons the host holds now; `reads`: the driver's count of mouse reads. Gives the
  // buttons to hand to the machine now, when they differ from what it has.
  std::optional<uint16_t> Next(uint16_t held, uint32_t reads);

  uint16_t Delivered() const { return delivered_; }

 private:
  uint16_t delivered_ = 0;
  std::array<uint32_t, 2> pressed_at_reads_{};  // the read count when each button went down
};

}  // namespace pc::host
