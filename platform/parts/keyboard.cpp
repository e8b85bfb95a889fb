#include "platform/parts/keyboard.h"

#include "platform/machine/costs.h"
#include "platform/machine/machine.h"

namespace pc {

// Input is always taken at a yield: a look first polls, so that input the host has ready arrives,
// and only a look that still finds nothing is a key wait. Each look charges its time before it
// yields, so every turn of an idle loop moves the clock on.
bool Keyboard::KeyPressed() {
  m_.SpendThenYield(cost::kKeyPoll, YieldReason::Poll);
  if (buffer_.empty()) {
    m_.SpendThenYield(cost::kKeyPoll, YieldReason::KeyWait);
  }
  return !buffer_.empty();
}

uint8_t Keyboard::ReadKey() {
  m_.SpendThenYield(cost::kKeyPoll, YieldReason::Poll);
  while (buffer_.empty()) {
    m_.SpendThenYield(cost::kKeyPoll, YieldReason::KeyWait);
  }
  const uint8_t code = buffer_.front();
  buffer_.pop_front();
  return code;
}

void Keyboard::Push(uint8_t code) {
  buffer_.push_back(code);
}

}  // namespace pc
