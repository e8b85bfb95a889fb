// A script read a line at a time as the run reaches it, from standard input, a pipe or a file, so
// that a script of any length, or one that never ends, plays in little memory and starts at once.
// A regular file is also read through once before the run, so that a bad line in it is refused
// before anything runs; from a pipe, a bad line stops the run when it is reached.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/script/script.h"

namespace pc::headless {

// A line that cannot be played, met during the run: "NAME: line N: what is wrong".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptReader {
 public:
  // The longest line taken, in bytes without its line end.
  static constexpr size_t kLongestLine = 64 * 1024;

  // Opens `file` ("-": standard input) and reads up to its first command. Null, with `error` set
  // to one line, when it is a folder, cannot be read or has a bad line before the run.
  static std::unique_ptr<ScriptReader> Open(const std::string& file, std::string& error);
  ~ScriptReader();
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;

  // The time of day from a first `clock` line.
  const std::optional<TimeOfDay>& clock() const { return parser_.clock(); }

  // The next command, or nullopt after the last. Throws ScriptError for a bad line, a line
  // longer than kLongestLine or a failed read.
  std::optional<Command> Next();

 private:
  ScriptReader(std::FILE* in, std::string name, bool owned)
      : in_(in), owned_(owned), name_(std::move(name)) {}

  // The next command, or nullopt at the end or at a bad line (then `error` is set).
  std::optional<Command> Read(std::string& error);

  std::FILE* in_;
  bool owned_;        // closed here (never standard input)
  std::string name_;  // as messages name it
  ScriptParser parser_;
  std::string line_;
  std::optional<Command> first_;  // read by Open, not yet taken
  bool ended_ = false;
};

}  // namespace pc::headless
