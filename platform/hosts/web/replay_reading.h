// An opened replay's script, parsed a piece at a time between the browser's turns, so that a large
// one never holds the page: each Step parses whole lines, about a budget of bytes of them. Owned by
// the browser backend while it reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/script/script.h"

namespace pc::web {

class ReplayReading {
 public:
  explicit ReplayReading(std::string text) : text_(std::move(text)) {}

  // Parses the next lines, about `budget` bytes of them. False once the whole text has been read,
  // or a line was wrong.
  bool Step(size_t budget);

  // After the last Step: the script, or nullopt with `error` set to "line N: what is wrong".
  std::optional<headless::Script> Take(std::string& error);

 private:
  std::string text_;
  size_t at_ = 0;
  int lines_before_ = 0;
  headless::Script script_;
  std::string error_;
};

}  // namespace pc::web
