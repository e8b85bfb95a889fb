/*
 * Converts into a struct of the call's own, with no shared static buffer.
 */
#include "platform/os/local_time.h"

namespace pc::os {

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

}  // namespace pc::os
