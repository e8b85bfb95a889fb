#include "platform/hosts/common/number_entry.h"

#include <algorithm>

namespace pc::host {

void NumberEntry::Step(int by) {
  value_ = std::clamp(value_ + by, 1, 9999);
}

}  // namespace pc::host
