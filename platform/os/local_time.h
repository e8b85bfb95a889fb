// The host's time of day as broken-down local time, read safely from any thread.
#pragma once

#include <ctime>

namespace pc::os {

std::tm LocalTime(std::time_t when);

}  // namespace pc::os
