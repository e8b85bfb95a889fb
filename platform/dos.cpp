#include "platform/dos.h"

#include "platform/costs.h"

namespace pc {

// A Delay yields once as it begins and then once every millisecond it waits, with no Ticks: the
// clock goes on by whole milliseconds only.
void Dos::Delay(uint16_t ms) {
  m_.Spend(cost::kDelayCall);
  m_.Yield(Pause::DelayBegins, ms);
  for (uint16_t i = 0; i < ms; ++i) {
    m_.clock.Advance(1'000'000);
    m_.Yield(Pause::Delaying);
  }
}

void Dos::GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths) {
  m_.Spend(cost::kClockRead);
  const TimeOfDay t = m_.clock.TimeOfDayNow();
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

void Dos::Randomize() {
  m_.Spend(cost::kClockRead);
  m_.random.Seed(m_.clock.TimeOfDayNow());
}

uint16_t Dos::Random(uint16_t n) {
  m_.Spend(cost::kRandom);
  return m_.random.Next(n);
}

void Dos::Intr(uint8_t number, Registers& regs) {
  if (number != 0x33) return;
  m_.Spend(cost::kMouseCall);
  m_.Yield(Pause::Poll);
  m_.mouse.Interrupt(regs);
}

}  // namespace pc
