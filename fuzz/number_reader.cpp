// The number reader on arbitrary bytes: first as one token for ParseInteger, then typed on the
// keyboard of a headless machine, with Enter after them, for the console's ReadInteger. A number
// or the run-time error stop 106 are the outcomes; a line of blanks only leaves the reader waiting
// for more, which the run's time limit ends (124). Anything else, a crash or a hang, is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/headless/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int16_t value = 0;
  pc::ParseInteger(std::string_view(reinterpret_cast<const char*>(data), size), value);

  pc::headless::Command typed;
  typed.kind = pc::headless::Command::Kind::Key;
  typed.codes.assign(data, data + size);
  typed.codes.push_back(13);
  pc::headless::Script script;
  script.commands.push_back(typed);

  pc::headless::Options options;
  options.limit_ms = 1'000;
  pc::headless::Session session(options, script);
  const int code = session.Run([](pc::Machine& m) { m.console.ReadInteger(); });
  if (code != 0 && code != 106 && code != 124) __builtin_trap();
  return 0;
}
