#include "platform/hosts/window/end_message.h"

#include <vector>

#include "platform/support/cp437.h"

namespace pc::window {
namespace {

// What the runtime's errors that the programs can meet mean.
struct RunErrorWords {
  int code;
  const char* name;     // the runtime's own name for it
  const char* meaning;  // what happened, for a player
};
constexpr RunErrorWords kRunErrors[] = {
    {100, "disk read error",
     "a file ended before all of it was read: one of the game's pictures is damaged or cut short"},
    {103, "file not open", "the program read a file it had not opened"},
    {106, "invalid numeric format", "what was typed is not a number"},
    {203, "heap overflow", "the program ran out of memory"},
};

// The last `count` lines the console wrote that are not empty, in UTF-8.
std::vector<std::string> LastLines(std::string_view transcript, size_t count) {
  std::vector<std::string> lines;
  size_t end = transcript.size();
  while (end > 0 && lines.size() < count) {
    const size_t start = transcript.rfind('\n', end - 1);
    const size_t from = start == std::string_view::npos ? 0 : start + 1;
    std::string_view line = transcript.substr(from, end - from);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (!line.empty()) lines.insert(lines.begin(), Cp437ToUtf8(line));
    if (start == std::string_view::npos) break;
    end = start;
  }
  return lines;
}

}  // namespace

EndWords WordsForEnd(const std::string& program, int exit_code, std::string_view transcript) {
  EndWords words;
  if (exit_code == 0) return words;
  const std::vector<std::string> last = LastLines(transcript, 4);
  // A run-time error stop ends the program with its number as the exit code, after its line.
  const RunErrorWords* error = nullptr;
  for (const RunErrorWords& e : kRunErrors) {
    if (e.code == exit_code && !last.empty() &&
        last.back().starts_with("Runtime error " + std::to_string(e.code) + " at ")) {
      error = &e;
    }
  }
  if (error != nullptr) {
    words.line = program + ": run-time error " + std::to_string(error->code) + " (" + error->name +
                 "): " + error->meaning;
    words.message = program + " stopped on run-time error " + std::to_string(error->code) + " (" +
                    error->name + "): " + error->meaning + ".";
  } else {
    words.message = program + " ended with exit code " + std::to_string(exit_code) + ".";
  }
  if (!last.empty()) {
    words.message += "\n\nThe screen's last words:";
    for (const std::string& line : last) words.message += "\n" + line;
  }
  return words;
}

}  // namespace pc::window
