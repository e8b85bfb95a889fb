// The runner's script: one command a line, run in order as emulated time goes on. See the README
// for the language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/types.h"

namespace pc::script {

struct Command {
  enum class Kind { Wait, UntilDelay, UntilKeyWait, Key, Mouse, Buttons, Shot, Close };
  Kind kind = Kind::Wait;
  uint32_t ms = 0;             // UntilDelay; Wait: the whole milliseconds
  int64_t ns = 0;              // Wait: the whole wait, to the nanosecond
  std::vector<uint8_t> codes;  // Key (and `type`): the key codes to put in the buffer
  int x = 0, y = 0;            // Mouse
  uint16_t buttons = 0;        // Buttons
  std::string file;            // Shot
  int line = 0;                // where it stands in the script

  bool operator==(const Command&) const = default;
};

struct Script {
  std::optional<TimeOfDay> clock;  // from a first `clock` line
  std::vector<Command> commands;
};

// Reads a script a line at a time, in order: each line gives its command, or nothing (a blank line,
// a comment, the clock line).
class ScriptParser {
 public:
  // The command on the next line, if it holds one. A bad line sets `error` to "line N: what is
  // wrong".
  std::optional<Command> Line(std::string_view line, std::string& error);

  // The time of day from a first `clock` line.
  const std::optional<TimeOfDay>& clock() const { return clock_; }
  // Lines read so far.
  int lines() const { return number_; }

 private:
  int number_ = 0;
  bool commands_seen_ = false;
  std::optional<TimeOfDay> clock_;
};

// Parses a whole script. On a bad line gives nullopt and sets `error` to "line N: what is wrong".
std::optional<Script> ParseScript(std::string_view text, std::string& error);

// A file name as a script line takes it: as it is, or quoted when it holds a blank, a control
// character or a #, or starts with a quote.
std::string ScriptFileWord(std::string_view file);

// "HH:MM:SS.CC" as a time of day.
std::optional<TimeOfDay> ParseClock(std::string_view text);

}  // namespace pc::script
