// The null backend that also keeps every yield with its time and every change of the speaker; its
// hook may hand input to the machine at a yield.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hosts/headless/null_backend.h"
#include "platform/machine/machine.h"
#include "platform/parts/clock.h"
#include "platform/parts/speaker.h"

namespace pc::testing {

class RecordingBackend final : public headless::NullBackend {
 public:
  struct Turn {
    YieldReason why;
    uint32_t ms;
    int64_t at_ns;
  };

  void Yield(Machine& m, YieldReason why, uint32_t ms) override {
    turns.push_back(Turn{why, ms, m.clock.Now()});
    NullBackend::Yield(m, why, ms);
  }
  void ToneChanged(int64_t at_ns, uint16_t hz) override { tones.push_back({at_ns, hz}); }

  int Count(YieldReason why) const {
    int n = 0;
    for (const Turn& t : turns) n += t.why == why;
    return n;
  }

  std::vector<Turn> turns;
  std::vector<ToneChange> tones;
};

}  // namespace pc::testing
