// The player's input on its way to the machine: keys, pointer moves and buttons as a host reads
// them, held with the host time they came at until a yield that takes input hands them over to the
// machine and to the replay record at once, so that the record holds what the machine got. Moves
// handed over at one moment leave the pointer at the last of them, so only that one goes; buttons
// pass the click latch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/hosts/common/click_latch.h"
#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/common/pointer_moves.h"
#include "platform/machine/machine.h"
#include "platform/script/replay_recorder.h"

namespace pc::host {

class InputQueue {
 public:
  void Key(uint8_t code, int64_t host_ns) { Queue({InputEvent::Kind::Key, code}, host_ns); }
  // The host pointer at (x, y) of `picture`; nothing while it stays on the pixel last posted.
  void PointerAt(const Rect& picture, int x, int y, int64_t host_ns);
  // The buttons the host holds now (bit 0 left, bit 1 right).
  void Buttons(uint16_t held, int64_t host_ns);
  void Press(uint16_t bits, int64_t host_ns) {
    Buttons(static_cast<uint16_t>(held_ | bits), host_ns);
  }
  void Release(uint16_t bits, int64_t host_ns) {
    Buttons(static_cast<uint16_t>(held_ & ~bits), host_ns);
  }

  // Input waits to be handed over: keys or moves, or a change of the buttons since the last post.
  // A release the latch holds back until the program reads the mouse does not count, so that a
  // program that never reads it is not kept awake.
  bool Waiting() const { return !queue_.empty() || buttons_changed_; }
  // A key or a change of the buttons waits: the player's hand on the controls, not only the mouse.
  bool Pressing() const {
    return buttons_changed_ || std::any_of(queue_.begin(), queue_.end(), [](const Queued& q) {
             return q.event.kind == InputEvent::Kind::Key;
           });
  }
  // Anything may go at the next yield that takes input, the latch's held-back release too.
  bool Holds() const { return Waiting() || held_ != clicks_.Delivered(); }

  // Hands everything over at the machine's present moment. Gives the host time of the oldest event
  // handed over, or -1 for none.
  int64_t Post(Machine& machine, script::ReplayRecorder& recorder);

  // The program placed the driver's pointer (function 4) since the last call: the moves queued
  // before are dropped and the next is measured from the placed point. True when it did, for a host
  // that moves its own pointer there.
  bool FollowDriver(const Machine& machine);

  // Drops what is queued (while a replay is the run's input).
  void Clear();

 private:
  struct Queued {
    InputEvent event;
    int64_t host_ns = 0;
  };

  void Queue(const InputEvent& event, int64_t host_ns) { queue_.push_back({event, host_ns}); }

  std::vector<Queued> queue_;
  // The driver's pointer starts at the screen's middle: a move there changes nothing.
  PointerMoves pointer_{{320, 240}};
  uint32_t seen_placements_ = 0;  // the driver's count of positions set by the program
  ClickLatch clicks_;
  uint16_t held_ = 0;
  bool buttons_changed_ = false;
  int64_t buttons_host_ns_ = -1;  // when the buttons last changed
};

}  // namespace pc::host
