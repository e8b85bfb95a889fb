#include "platform/parts/clock.h"

#include "platform/machine/costs.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

constexpr int64_t kNsPerHundredth = 10'000'000;
constexpr int64_t kHundredthsPerDay = 24LL * 60 * 60 * 100;

}  // namespace

// A Delay yields once as it begins and then once every millisecond it waits, with no Ticks: the
// clock goes on by whole milliseconds only.
void Clock::Delay(uint16_t ms) {
  m_.SpendThenYield(cost::kDelayCall, YieldReason::DelayBegins, ms);
  for (uint16_t i = 0; i < ms; ++i) {
    Advance(1'000'000);
    m_.Yield(YieldReason::Delaying);
  }
}

void Clock::GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths) {
  m_.Spend(cost::kClockRead);
  const TimeOfDay t = TimeOfDayNow();
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

TimeOfDay Clock::TimeOfDayNow() const {
  const int64_t start =
      ((start_.hour * 60LL + start_.minute) * 60 + start_.second) * 100 + start_.hundredths;
  int64_t t = (start + Now() / kNsPerHundredth) % kHundredthsPerDay;
  TimeOfDay now;
  now.hundredths = static_cast<uint16_t>(t % 100);
  t /= 100;
  now.second = static_cast<uint16_t>(t % 60);
  t /= 60;
  now.minute = static_cast<uint16_t>(t % 60);
  now.hour = static_cast<uint16_t>(t / 60);
  return now;
}

}  // namespace pc
