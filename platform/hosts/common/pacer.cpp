#include "platform/hosts/common/pacer.h"

namespace pc::host {

int64_t Pacer::Lead(int64_t emulated_ns, int64_t host_ns) {
  int64_t lead = emulated_ns - (host_ns - anchor_ns_);
  if (lead < -kFarBehindNs) {
    anchor_ns_ = host_ns - emulated_ns;
    lead = 0;
  }
  return lead;
}

}  // namespace pc::host
