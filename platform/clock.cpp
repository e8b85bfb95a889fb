/*
 * Gives the time of day by adding the elapsed time to the start time, counted in hundredths of a
 * second.
 */
#include "platform/clock.h"

namespace pc {
namespace {

constexpr int64_t kNsPerHundredth = 10'000'000;
constexpr int64_t kHundredthsPerDay = 24LL * 60 * 60 * 100;

}  // namespace

TimeOfDay Clock::TimeOfDayNow() const {
  const int64_t start =
      ((start_.hour * 60LL + start_.minute) * 60 + start_.second) * 100 + start_.hundredths;
  // The remainder wraps at midnight: one second after 23:59:59.50 is 8640050 % 8640000 = 50, or
  // 00:00:00.50.
  int64_t t = (start + now_ns_ / kNsPerHundredth) % kHundredthsPerDay;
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
