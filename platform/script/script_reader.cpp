#include "platform/script/script_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/os/file_open.h"
#include "platform/os/path_text.h"
#include "platform/support/cp437.h"
#include "platform/support/escaped_word.h"

namespace pc::script {

std::unique_ptr<ScriptReader> ScriptReader::Open(const std::string& file, std::string& error) {
  const bool standard_input = file == "-";
  const std::string name = standard_input ? "standard input" : EscapedWord(file);
  std::FILE* in = standard_input ? stdin : os::OpenToRead(os::PathOf(file));
  if (in == nullptr) {
    error = "cannot read the script " + name + ": " + std::strerror(errno);
    return nullptr;
  }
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

std::optional<Command> ScriptReader::Read(std::string& error) {
  while (!ended_) {
    line_.clear();
    int c = 0;
    while ((c = NextByte(error)) != EOF && c != '\n') {
      if (line_.size() == kLongestLine) {
        error = "line " + std::to_string(parser_.lines() + 1) + ": longer than " +
                std::to_string(kLongestLine) + " bytes";
        return std::nullopt;
      }
      line_ += static_cast<char>(c);
    }
    if (c == EOF) {
      if (!error.empty()) return std::nullopt;
      if (std::ferror(in_)) {
        error = "line " + std::to_string(parser_.lines() + 1) +
                ": cannot read: " + std::strerror(errno);
        return std::nullopt;
      }
      ended_ = true;
      if (line_.empty()) break;
    }
    std::optional<Command> command = parser_.Line(line_, error);
    if (command || !error.empty()) return command;
  }
  return std::nullopt;
}

int ScriptReader::NextByte(std::string& error) {
  if (pending_at_ < pending_.size()) return static_cast<unsigned char>(pending_[pending_at_++]);
  pending_.clear();
  pending_at_ = 0;
  if (encoding_ == Encoding::Unknown) {
    ReadMark();
    if (!pending_.empty()) return NextByte(error);
  }
  if (encoding_ == Encoding::Utf8) return std::getc(in_);
  return DecodeUtf16(error) ? NextByte(error) : EOF;
}

void ScriptReader::ReadMark() {
  static constexpr std::pair<std::string_view, Encoding> kMarks[] = {
      {"\xEF\xBB\xBF", Encoding::Utf8},
      {"\xFF\xFE", Encoding::Utf16Le},
      {"\xFE\xFF", Encoding::Utf16Be}};
  encoding_ = Encoding::Utf8;
  int c = 0;
  while ((c = std::getc(in_)) != EOF) {
    pending_ += static_cast<char>(c);
    bool begins_one = false;
    for (const auto& [mark, encoding] : kMarks) {
      if (pending_ == mark) {
        pending_.clear();
        encoding_ = encoding;
        return;
      }
      begins_one = begins_one || mark.starts_with(pending_);
    }
    if (!begins_one) return;
  }
}

bool ScriptReader::DecodeUtf16(std::string& error) {
  const long unit = held_unit_ ? *std::exchange(held_unit_, std::nullopt) : NextUnit();
  if (unit == kNoUnit) return false;
  if (unit == kHalfUnit) {
    error = "line " + std::to_string(parser_.lines() + 1) +
            ": the UTF-16 text ends in half a character";
    return false;
  }
  char32_t code = 0xFFFD;  // what an unpaired surrogate stands for
  if (unit < 0xD800 || unit > 0xDFFF) {
    code = static_cast<char32_t>(unit);
  } else if (unit < 0xDC00) {
    const long low = NextUnit();
    if (low >= 0xDC00 && low <= 0xDFFF) {
      code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
             (static_cast<char32_t>(low) - 0xDC00);
    } else {
      held_unit_ = low;
    }
  }
  AppendUtf8(pending_, code);
  return true;
}

long ScriptReader::NextUnit() {
  const int first = std::getc(in_);
  if (first == EOF) return kNoUnit;
  const int second = std::getc(in_);
  if (second == EOF) return kHalfUnit;
  return encoding_ == Encoding::Utf16Le ? first | (second << 8) : (first << 8) | second;
}

}  // namespace pc::script
