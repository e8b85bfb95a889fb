/*
 * Keeps a pair of moments, emulated and host, from which due times are reckoned.
 */
#include "platform/hosts/common/pacer.h"

namespace pc::host {

int64_t Pacer::Lead(int64_t emulated_ns, int64_t host_ns) {
  int64_t lead = HostTimeOf(emulated_ns) - host_ns;
  if (lead < -kFarBehindNs) {
    Rebase(emulated_ns, host_ns, multiple_);
    lead = 0;
  }
  return lead;
}

void Pacer::Rebase(int64_t emulated_ns, int64_t host_ns, int multiple) {
  emulated_anchor_ns_ = emulated_ns;
  host_anchor_ns_ = host_ns;
  // HostTimeOf divides by this, so it must not be zero.
  multiple_ = multiple > 0 ? multiple : 1;
}

}  // namespace pc::host
