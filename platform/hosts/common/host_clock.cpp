/*
 * Reads the system clock once, so that the seconds and the hundredths belong to the same moment.
 */
#include "platform/hosts/common/host_clock.h"

#include <chrono>
#include <ctime>

#include "platform/os/local_time.h"

namespace pc::host {

TimeOfDay HostTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::tm local = os::LocalTime(std::chrono::system_clock::to_time_t(now));
  // What is left of the current second, cut to 10 ms steps: 0.987 s gives 98.
  const auto hundredths =
      (now.time_since_epoch() % std::chrono::seconds(1)) / std::chrono::milliseconds(10);
  return {static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
          static_cast<uint16_t>(local.tm_sec), static_cast<uint16_t>(hundredths)};
}

}  // namespace pc::host
