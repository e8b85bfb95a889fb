// Ways to run a little program on a headless machine for the platform tests: a session fed by a
// script, and the program's view of the machine with the runtime's calls made public.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/session.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/script/script.h"
#include "tests/helpers/recording_backend.h"
#include "tests/helpers/script.h"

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

// A session on a script with a short limit, so that a program waiting for more input ends soon.
struct ScriptedRun {
  explicit ScriptedRun(std::string_view script, int64_t limit_ms = 2'000, MachineConfig config = {})
      : session(OptionsFor(limit_ms, std::move(config)), ParseOrFail(script)) {}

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

}  // namespace pc::testing
