// Real-time pacing: holds the emulated clock to the host clock, at its own speed or at a whole
// multiple of it (fast forward). The machine may run ahead by a little; then the backend sleeps off
// its lead. When the host falls far behind (a slow host, a stopped process), the pacer moves its
// anchor instead of letting the machine rush to catch up.
#pragma once

#include <cstdint>

namespace pc::host {

class Pacer {
 public:
  // How far behind the host may fall before the anchor moves.
  static constexpr int64_t kFarBehindNs = 100'000'000;

  explicit Pacer(int64_t host_start_ns) : host_anchor_ns_(host_start_ns) {}

  // How far the emulated time is ahead of the host time, in host time (negative when behind).
  // Re-anchors first when the host is far behind, so the result is never below -kFarBehindNs.
  int64_t Lead(int64_t emulated_ns, int64_t host_ns);

  // From now on the emulated moment `emulated_ns` is due at `host_ns`, and emulated time runs
  // `multiple` times as fast as the host's: after a pause, or into and out of fast forward.
  void Rebase(int64_t emulated_ns, int64_t host_ns, int multiple = 1);

  // The host time at which an emulated moment is due.
  int64_t HostTimeOf(int64_t emulated_ns) const {
    return host_anchor_ns_ + (emulated_ns - emulated_anchor_ns_) / multiple_;
  }

 private:
  int64_t emulated_anchor_ns_ = 0;
  int64_t host_anchor_ns_;
  int multiple_ = 1;
};

}  // namespace pc::host
