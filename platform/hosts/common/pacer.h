// Real-time pacing: holds the emulated clock to the host clock. The machine may run ahead by a
// little; then the backend sleeps off its lead. When the host falls far behind (a slow host, a
// stopped process), the pacer moves its anchor instead of letting the machine rush to catch up.
#pragma once

#include <cstdint>

namespace pc::host {

class Pacer {
 public:
  // How far behind the host may fall before the anchor moves.
  static constexpr int64_t kFarBehindNs = 100'000'000;

  explicit Pacer(int64_t host_start_ns) : anchor_ns_(host_start_ns) {}

  // How far the emulated time is ahead of the host time (negative when behind). Re-anchors first
  // when the host is far behind, so the result is never below -kFarBehindNs.
  int64_t Lead(int64_t emulated_ns, int64_t host_ns);

  // From now on the emulated moment `emulated_ns` is due at `host_ns`: after a pause, or after
  // running unpaced.
  void Rebase(int64_t emulated_ns, int64_t host_ns) { anchor_ns_ = host_ns - emulated_ns; }

  // The host time at which an emulated moment is due.
  int64_t HostTimeOf(int64_t emulated_ns) const { return anchor_ns_ + emulated_ns; }

 private:
  int64_t anchor_ns_;
};

}  // namespace pc::host
