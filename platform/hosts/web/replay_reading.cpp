#include "platform/hosts/web/replay_reading.h"

#include <string_view>
#include <utility>

namespace pc::web {

bool ReplayReading::Step(int lines) {
  if (!error_.empty() || at_ >= text_.size()) return false;
  const std::string_view text(text_);
  for (int n = 0; n < lines && at_ < text.size(); ++n) {
    const size_t newline = text.find('\n', at_);
    const size_t end = newline == std::string_view::npos ? text.size() : newline;
    std::optional<script::Command> command = parser_.Line(text.substr(at_, end - at_), error_);
    at_ = end + 1;
    if (!error_.empty()) return false;
    if (command) script_.commands.push_back(std::move(*command));
  }
  return at_ < text_.size();
}

std::optional<script::Script> ReplayReading::Take(std::string& error) {
  if (!error_.empty()) {
    error = error_;
    return std::nullopt;
  }
  script_.clock = parser_.clock();
  return std::move(script_);
}

}  // namespace pc::web
