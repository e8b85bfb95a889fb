#include "platform/machine/machine.h"

#include <cstdio>
#include <string>

#include "platform/graph/graph.h"
#include "platform/machine/costs.h"
#include "platform/parts/clock.h"
#include "platform/parts/console.h"
#include "platform/parts/files.h"
#include "platform/parts/heap.h"
#include "platform/parts/keyboard.h"
#include "platform/parts/mouse.h"
#include "platform/parts/random.h"
#include "platform/parts/speaker.h"
#include "platform/parts/video.h"

namespace pc {
namespace {

constexpr int64_t kTickNs = 1'000'000;

}  // namespace

struct Machine::Parts {
  explicit Parts(Machine& m)
      : clock(m, m.config_.start_time),
        graph(m, clock, video.pixels),
        console(m),
        keyboard(m),
        speaker(m),
        random(m),
        mouse(m, m.config_.mouse_present),
        files(m, m.config_.dir, m.config_.folder ? &*m.config_.folder : nullptr),
        heap(m, m.config_.heap_bytes) {}

  Clock clock;
  Video video;
  Graph graph;
  Console console;
  Keyboard keyboard;
  Speaker speaker;
  RandomGenerator random;
  MouseDriver mouse;
  Files files;
  Heap heap;
};

Machine::Machine(MachineConfig config, Backend& backend)
    : config_(std::move(config)),
      backend_(backend),
      parts_(std::make_unique<Parts>(*this)),
      clock(parts_->clock),
      video(parts_->video),
      graph(parts_->graph),
      console(parts_->console),
      keyboard(parts_->keyboard),
      speaker(parts_->speaker),
      random(parts_->random),
      mouse(parts_->mouse),
      files(parts_->files),
      heap(parts_->heap) {}

Machine::~Machine() = default;

int Machine::Run(const std::function<void(Machine&)>& program) {
  int code = 0;
  try {
    program(*this);
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  speaker.Silence();
  if (config_.console_out != nullptr) config_.console_out->flush();
  return code;
}

void Machine::Spend(int64_t ns) {
  clock.Advance(ns);
  if (clock.Now() - last_tick_ns_ >= kTickNs) Yield(YieldReason::Tick);
}

// The poll's pass over the backend, when no tick falls due, the backend wants no turn and no input
// waits, is done here without a call, so that the common case needs no frame.
void Machine::SpendThenYield(int64_t ns, YieldReason why, uint32_t ms) {
  clock.Advance(ns);
  const int64_t now = clock.Now();
  if (now - last_tick_ns_ >= kTickNs || now >= backend_.next_turns().At(why) || !pending_.empty())
      [[unlikely]] {
    TickThenYield(why, ms);
    return;
  }
  last_tick_ns_ = now;
  ++yields_;
}

void Machine::TickThenYield(YieldReason why, uint32_t ms) {
  if (clock.Now() - last_tick_ns_ >= kTickNs) Yield(YieldReason::Tick);
  Yield(why, ms);
}

void Machine::Yield(YieldReason why, uint32_t ms) {
  last_tick_ns_ = clock.Now();
  ++yields_;
  if (last_tick_ns_ >= backend_.next_turns().At(why)) {
    ++turns_;
    backend_.Yield(*this, why, ms);
  }
  if (why != YieldReason::Tick && !pending_.empty()) Deliver();
}

bool Machine::Post(const InputEvent& event) {
  if (pending_.size() >= kMostWaiting) return false;
  pending_.push_back(event);
  return true;
}

void Machine::Deliver() {
  while (!pending_.empty()) {
    const InputEvent event = pending_.front();
    pending_.pop_front();
    switch (event.kind) {
      case InputEvent::Kind::Key:
        keyboard.Push(event.code);
        break;
      case InputEvent::Kind::MouseMove:
        mouse.MoveTo(event.x, event.y);
        break;
      case InputEvent::Kind::MouseButtons:
        mouse.SetButtons(event.buttons);
        break;
    }
  }
}

void Machine::Intr(uint8_t number, Registers& regs) {
  if (number != 0x33) return;
  SpendThenYield(cost::kMouseCall, YieldReason::Poll);
  mouse.Interrupt(regs);
}

void Machine::RunError(int code) {
  // The programs have no code addresses, so the location names the error itself: segment 0000 and
  // the error number as the offset, "Runtime error 106 at 0000:006A.". It stays the same from run
  // to run, so recorded console output can be compared.
  char location[16];
  std::snprintf(location, sizeof location, "0000:%04X", static_cast<unsigned>(code & 0xFFFF));
  console.WriteLn("Runtime error " + std::to_string(code) + " at " + location + ".");
  throw ProgramExit{code};
}

void Machine::Halt(int code) {
  throw ProgramExit{code};
}

}  // namespace pc
