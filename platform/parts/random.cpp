#include "platform/parts/random.h"

#include "platform/machine/costs.h"
#include "platform/machine/machine.h"
#include "platform/parts/clock.h"

namespace pc {

void RandomGenerator::Randomize() {
  m_.Spend(cost::kClockRead);
  Seed(m_.clock.TimeOfDayNow());
}

uint16_t RandomGenerator::Random(uint16_t n) {
  m_.Spend(cost::kRandom);
  return Next(n);
}

uint16_t RandomGenerator::Next(uint16_t n) {
  seed = seed * 134775813u + 1u;
  return static_cast<uint16_t>((static_cast<uint64_t>(seed) * n) >> 32);
}

void RandomGenerator::Seed(TimeOfDay t) {
  // The time packed as DOS's get-time call hands it over: hour, minute, second, hundredths from
  // the high byte down.
  seed = (static_cast<uint32_t>(t.hour & 0xFF) << 24) |
         (static_cast<uint32_t>(t.minute & 0xFF) << 16) |
         (static_cast<uint32_t>(t.second & 0xFF) << 8) | static_cast<uint32_t>(t.hundredths & 0xFF);
}

}  // namespace pc
