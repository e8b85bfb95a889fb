/*
 * Reads script commands from a stream, a line at a time. Open checks a regular file to its end,
 * rewinds it and reads ahead one command, so a leading clock line is known before the run. Next
 * hands out that command first, then calls Read for each later one. Before the run errors come
 * back as text; during it they are thrown.
 */
#include "platform/script/script_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/support/escaped_word.h"

namespace pc::headless {

std::unique_ptr<ScriptReader> ScriptReader::Open(const std::string& file, std::string& error) {
  const bool standard_input = file == "-";
  const std::string name = standard_input ? "standard input" : EscapedWord(file);
  std::FILE* in = standard_input ? stdin : std::fopen(file.c_str(), "rb");
  if (in == nullptr) {
    error = "cannot read the script " + name + ": " + std::strerror(errno);
    return nullptr;
  }
  // From here the reader owns the stream, so the early returns below close it.
  std::unique_ptr<ScriptReader> reader(new ScriptReader(in, name, true));
  struct stat info {};
  if (fstat(fileno(in), &info) != 0) {
    error = "cannot read the script " + name + ": " + std::strerror(errno);
    return nullptr;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "cannot read the script " + name + ": it is a folder";
    return nullptr;
  }
  if (S_ISREG(info.st_mode)) {
    // A second reader with its own parser, so the line count and clock of the real one stay
    // untouched. It does not own the stream, which must stay open for the rewind.
    ScriptReader check(in, name, false);
    while (check.Read(error)) {
    }
    if (!error.empty()) {
      error = name + ": " + error;
      return nullptr;
    }
    if (std::fseek(in, 0, SEEK_SET) != 0) {
      error = "cannot read the script " + name + ": " + std::strerror(errno);
      return nullptr;
    }
  }
  reader->first_ = reader->Read(error);
  if (!error.empty()) {
    error = name + ": " + error;
    return nullptr;
  }
  return reader;
}

ScriptReader::~ScriptReader() {
  if (owned_ && in_ != stdin) std::fclose(in_);
}

std::optional<Command> ScriptReader::Next() {
  if (first_) {
    std::optional<Command> command = std::move(first_);
    first_.reset();
    return command;
  }
  std::string error;
  std::optional<Command> command = Read(error);
  if (!error.empty()) throw ScriptError(name_ + ": " + error);
  return command;
}

// Does not clear `error`, so it must come in empty. After the end, further calls give nullopt at
// once.
std::optional<Command> ScriptReader::Read(std::string& error) {
  while (!ended_) {
    line_.clear();
    int c = 0;
    while ((c = std::getc(in_)) != EOF && c != '\n') {
      // Tested before the byte is added: a line of exactly 65536 bytes passes, one more is
      // refused. The parser has not counted this line yet, hence the + 1 in the message.
      if (line_.size() == kLongestLine) {
        error = "line " + std::to_string(parser_.lines() + 1) + ": longer than " +
                std::to_string(kLongestLine) + " bytes";
        return std::nullopt;
      }
      line_ += static_cast<char>(c);
    }
    if (c == EOF) {
      if (std::ferror(in_)) {
        error = "line " + std::to_string(parser_.lines() + 1) +
                ": cannot read: " + std::strerror(errno);
        return std::nullopt;
      }
      // A last line without a newline is still parsed, but nothing after a final newline counts as
      // no line.
      ended_ = true;
      if (line_.empty()) break;
    }
    std::optional<Command> command = parser_.Line(line_, error);
    if (command || !error.empty()) return command;
  }
  return std::nullopt;
}

}  // namespace pc::headless
