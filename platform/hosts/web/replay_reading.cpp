#include "platform/hosts/web/replay_reading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/script/script_commands.h"

namespace pc::web {
namespace {

// A piece's error, "line N: ...", with N counted from the start of the whole text.
std::string Renumbered(const std::string& error, int lines_before) {
  constexpr std::string_view kLine = "line ";
  if (!error.starts_with(kLine)) return error;
  int number = 0;
  const auto [end, failed] =
      std::from_chars(error.data() + kLine.size(), error.data() + error.size(), number);
  if (failed != std::errc{}) return error;
  return std::string(kLine) + std::to_string(number + lines_before) + std::string(end);
}

// The number, within `piece`, of its first line whose first word is the clock's.
int ClockLine(std::string_view piece) {
  int number = 0;
  for (size_t start = 0; start < piece.size();) {
    const size_t newline = std::min(piece.find('\n', start), piece.size());
    std::string_view line = piece.substr(start, newline - start);
    start = newline + 1;
    ++number;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    std::string word(line.substr(0, std::min(line.find_first_of(" \t\r"), line.size())));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == headless::kClockVerb) return number;
  }
  return number;
}

}  // namespace

bool ReplayReading::Step(size_t budget) {
  if (!error_.empty() || at_ >= text_.size()) return false;
  const size_t cut = std::min(text_.size(), at_ + std::max<size_t>(budget, 1));
  const size_t newline = text_.find('\n', cut - 1);
  const size_t end = newline == std::string::npos ? text_.size() : newline + 1;
  const std::string_view piece = std::string_view(text_).substr(at_, end - at_);
  std::string error;
  std::optional<headless::Script> part = headless::ParseScript(piece, error);
  if (!part) {
    error_ = Renumbered(error, lines_before_);
    return false;
  }
  if (part->clock) {
    if (script_.clock || !script_.commands.empty()) {
      error_ = "line " + std::to_string(lines_before_ + ClockLine(piece)) +
               ": clock may only be the first command";
      return false;
    }
    script_.clock = part->clock;
  }
  for (headless::Command& command : part->commands) {
    command.line += lines_before_;
    script_.commands.push_back(std::move(command));
  }
  lines_before_ += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
  at_ = end;
  return at_ < text_.size();
}

std::optional<headless::Script> ReplayReading::Take(std::string& error) {
  if (!error_.empty()) {
    error = error_;
    return std::nullopt;
  }
  return std::move(script_);
}

}  // namespace pc::web
