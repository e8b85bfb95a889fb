#include "tests/helpers/run_trace.h"

#include <cstring>
#include <ios>

#include "platform/parts/clock.h"
#include "platform/parts/heap.h"
#include "platform/parts/speaker.h"
#include "platform/parts/video.h"

namespace pc::testing {

void RunTracer::Digest::AddScreen(const Machine& m) {
  const VideoMemory& screen = m.video.pixels;
  for (size_t i = 0; i < screen.size(); i += 8) {
    uint64_t eight;
    std::memcpy(&eight, screen.data() + i, 8);
    Add(eight);
  }
}

void RunTracer::Look(Machine& m, YieldReason why, uint32_t ms) {
  ++trace_.yields[static_cast<size_t>(why)];
  course_.Add(static_cast<uint64_t>(why));
  course_.Add(ms);
  course_.Add(static_cast<uint64_t>(m.clock.Now()));
  course_.Add(m.speaker.Tone());
  if (why == YieldReason::DelayBegins) screens_.AddScreen(m);
}

RunTrace RunTracer::Finish(Machine& m) {
  screens_.AddScreen(m);
  trace_.course = course_.hash;
  trace_.screens = screens_.hash;
  trace_.end_ns = m.clock.Now();
  trace_.heap = m.heap.Used();
  trace_.machine_yields = m.Yields();
  return trace_;
}

std::ostream& operator<<(std::ostream& out, const RunTrace& t) {
  out << "yields by reason (Tick, DelayBegins, Delaying, KeyWait, Poll) {";
  for (size_t i = 0; i < t.yields.size(); ++i) out << (i == 0 ? "" : ", ") << t.yields[i];
  return out << "}, course 0x" << std::hex << t.course << ", screens 0x" << t.screens << std::dec
             << ", end " << t.end_ns << " ns, heap " << t.heap << ", machine's yields "
             << t.machine_yields;
}

}  // namespace pc::testing
