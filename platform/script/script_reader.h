// A script read a line at a time as the run reaches it, from standard input, a pipe or a file, so
// that a script of any length, or one that never ends, plays in little memory and starts at once.
// A regular file is also read through once before the run, so that a bad line in it is refused
// before anything runs; from a pipe, a bad line stops the run when it is reached.
//
// A script is UTF-8, as Windows' editors save it too: with a byte-order mark, which is skipped; or
// UTF-16 with its mark (Windows PowerShell's `>` writes it), read as the same text in UTF-8.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/script/script.h"

namespace pc::script {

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

  // The text's next byte as UTF-8, or EOF (with `error` set for half a UTF-16 character at the
  // end). The first call reads the byte-order mark, if any.
  int NextByte(std::string& error);
  void ReadMark();
  // The next character of UTF-16 text put in `pending_` as UTF-8: false at the end, or with `error`
  // set for half a character there.
  bool DecodeUtf16(std::string& error);
  // The next UTF-16 code unit; kNoUnit at the end, kHalfUnit for a lone byte there.
  long NextUnit();
  static constexpr long kNoUnit = -1, kHalfUnit = -2;

  enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };

  std::FILE* in_;
  bool owned_;        // closed here (never standard input)
  std::string name_;  // as messages name it
  ScriptParser parser_;
  std::string line_;
  Encoding encoding_ = Encoding::Unknown;
  std::string pending_;  // bytes to give before reading on: a mark's start that was none, or a
                         // UTF-16 character as UTF-8
  size_t pending_at_ = 0;
  std::optional<long> held_unit_;  // read after a lone high surrogate, not yet decoded
  std::optional<Command> first_;   // read by Open, not yet taken
  bool ended_ = false;
};

}  // namespace pc::script
