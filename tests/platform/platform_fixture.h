// Ways to run a little program on a headless machine for the platform tests: a session fed by a
// script, a backend that records what the machine yields for, and the program's view of the
// machine with the runtime's calls made public.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "platform/headless/script.h"
#include "platform/headless/session.h"
#include "platform/machine.h"

namespace pc::testing {

// The runtime's calls as a program makes them.
class Program : public Dos {
 public:
  using Dos::Delay;
  using Dos::Dos;
  using Dos::GetTime;
  using Dos::Intr;
  using Dos::KeyPressed;
  using Dos::machine;
  using Dos::Random;
  using Dos::Randomize;
  using Dos::ReadInteger;
  using Dos::ReadKey;
};

inline headless::Script ScriptOf(std::string_view text) {
  std::string error;
  std::optional<headless::Script> script = headless::ParseScript(text, error);
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(headless::Script{});
}

// A session on a script with a short limit, so that a program waiting for more input ends soon.
struct ScriptedRun {
  explicit ScriptedRun(std::string_view script, int64_t limit_ms = 2'000, MachineConfig config = {})
      : session(OptionsFor(limit_ms, std::move(config)), ScriptOf(script)) {}

  int Run(const std::function<void(Program&)>& body) {
    return session.Run([&](Machine& m) {
      Program p(m);
      body(p);
    });
  }
  Machine& machine() { return session.machine(); }

  static headless::Options OptionsFor(int64_t limit_ms, MachineConfig config) {
    headless::Options options;
    options.machine = std::move(config);
    options.limit_ms = limit_ms;
    return options;
  }

  headless::Session session;
};

// A backend that keeps every yield with its time, and may hand input to the machine at one.
class RecordingBackend final : public Backend {
 public:
  struct Turn {
    Pause why;
    uint32_t ms;
    int64_t at_ns;
  };

  void Yield(Machine& m, Pause why, uint32_t ms) override {
    turns.push_back(Turn{why, ms, m.clock.Now()});
    if (on_yield) on_yield(m, why);
  }
  bool OpenDisplay(Machine&) override { return true; }
  void ToneChanged(int64_t at_ns, uint16_t hz) override { tones.push_back({at_ns, hz}); }

  int Count(Pause why) const {
    int n = 0;
    for (const Turn& t : turns) n += t.why == why;
    return n;
  }

  std::vector<Turn> turns;
  std::vector<ToneChange> tones;
  std::function<void(Machine&, Pause)> on_yield;
};

}  // namespace pc::testing
