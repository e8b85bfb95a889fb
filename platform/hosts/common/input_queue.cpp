#include "platform/hosts/common/input_queue.h"

#include <algorithm>

#include "platform/parts/clock.h"
#include "platform/parts/mouse.h"

namespace pc::host {

void InputQueue::PointerAt(const Rect& picture, int x, int y, int64_t host_ns) {
  if (const auto move = pointer_.To(picture, x, y)) Queue(*move, host_ns);
}

void InputQueue::Buttons(uint16_t held, int64_t host_ns) {
  held &= 3;
  if (held == held_) return;
  clicks_.Press(static_cast<uint16_t>(held & ~held_));
  clicks_.Release(static_cast<uint16_t>(held_ & ~held));
  held_ = held;
  buttons_changed_ = true;
  buttons_host_ns_ = host_ns;
}

int64_t InputQueue::Post(Machine& machine, script::ReplayRecorder& recorder) {
  const int64_t now = machine.clock.Now();
  int64_t oldest = -1;
  const auto post = [&](const InputEvent& event, int64_t host_ns) {
    machine.Post(event);
    recorder.Input(now, event);
    if (oldest < 0 || host_ns < oldest) oldest = host_ns;
  };
  const auto is_move = [](const Queued& q) { return q.event.kind == InputEvent::Kind::MouseMove; };
  const auto last_move = std::find_if(queue_.rbegin(), queue_.rend(), is_move);
  for (auto q = queue_.begin(); q != queue_.end(); ++q) {
    if (!is_move(*q) || q == std::prev(last_move.base())) post(q->event, q->host_ns);
  }
  queue_.clear();
  buttons_changed_ = false;
  if (const auto buttons = clicks_.Next(machine.mouse.Reads())) {
    InputEvent e{InputEvent::Kind::MouseButtons};
    e.buttons = *buttons;
    post(e, buttons_host_ns_);
  }
  return oldest;
}

bool InputQueue::FollowDriver(const Machine& machine) {
  if (machine.mouse.Placements() == seen_placements_) return false;
  seen_placements_ = machine.mouse.Placements();
  pointer_.PlacedAt({machine.mouse.X(), machine.mouse.Y()});
  std::erase_if(queue_,
                [](const Queued& q) { return q.event.kind == InputEvent::Kind::MouseMove; });
  return true;
}

void InputQueue::Clear() {
  queue_.clear();
  buttons_changed_ = false;
}

}  // namespace pc::host
