// A replay record opened in the page, as a stranger may hand it over: the page reads it a slice of
// lines at a time between the browser's turns, and the slices, of any size (the input's first
// byte chooses it), must read the same script, or refuse the same line with the same message, as
// the whole text read at once. What is read holds what its usage documents; a refusal names its
// line in a short message with no control character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/hosts/web/replay_reading.h"
#include "platform/script/script.h"
#include "platform/script/script_commands.h"

namespace {

void CheckMessage(std::string_view message) {
  if (!message.starts_with("line ") || message.size() > 1024) __builtin_trap();
  for (unsigned char c : message) {
    if (c < 0x20 || c == 0x7F) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int lines_a_step = 1 + data[0] % 64;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  pc::web::ReplayReading reading(text);
  while (reading.Step(lines_a_step)) {
  }
  std::string sliced_error;
  const std::optional<pc::script::Script> sliced = reading.Take(sliced_error);

  std::string whole_error;
  const std::optional<pc::script::Script> whole = pc::script::ParseScript(text, whole_error);

  if (sliced.has_value() != whole.has_value() || sliced_error != whole_error) __builtin_trap();
  if (!sliced) {
    CheckMessage(sliced_error);
    return 0;
  }
  if (sliced->clock != whole->clock || sliced->commands != whole->commands) __builtin_trap();
  for (const pc::script::Command& command : sliced->commands) {
    if (!pc::script::WithinDocumentedRanges(command)) __builtin_trap();
  }
  return 0;
}
