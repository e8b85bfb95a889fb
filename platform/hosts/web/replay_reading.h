// An opened replay's script, parsed a few lines at a time between the browser's turns, so that a
// large one never holds the page. Owned by the browser backend while it reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/script/script.h"

namespace pc::web {

class ReplayReading {
 public:
  explicit ReplayReading(std::string text) : text_(std::move(text)) {}

  // Parses the next `lines` lines. False once the whole text has been read, or a line was wrong.
  bool Step(int lines);

  // After the last Step: the script, or nullopt with `error` set to "line N: what is wrong".
  std::optional<script::Script> Take(std::string& error);

 private:
  std::string text_;
  size_t at_ = 0;
  script::ScriptParser parser_;
  script::Script script_;
  std::string error_;
};

}  // namespace pc::web
