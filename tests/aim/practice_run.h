// Runs the practice program headless on a script and keeps what the tests look at: the exit code,
// the console, the screen and the program's variables as they stood when it ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "aim/program.h"
#include "platform/hosts/headless/session.h"
#include "platform/parts/console.h"
#include "platform/parts/video.h"

namespace aim_test {

struct RunOptions {
  bool display = true;
  int64_t limit_ms = 600'000;
};

class PracticeRun {
 public:
  explicit PracticeRun(std::string_view script, RunOptions options = {});

  int exit_code() const { return exit_code_; }
  const aim::PracticeState& state() const { return *state_; }
  // The speaker's tone at the moment the program ended (before the machine silences it).
  uint16_t tone_at_end() const { return tone_at_end_; }
  const std::string& transcript() { return session_.machine().console.Transcript(); }
  pc::Machine& machine() { return session_.machine(); }
  uint8_t Pixel(int x, int y) { return machine().video.Pixel(x, y); }

 private:
  pc::headless::Session session_;
  std::optional<aim::PracticeState> state_;
  int exit_code_ = -1;
  uint16_t tone_at_end_ = 0;
};

// Script pieces. A key line is followed by a short wait, so that the next `until keywait` waits
// for the program to look for a key again rather than for the look that the key answered.
std::string Press(std::string_view keys);
// Through the logo and the wipe to the question, the answer typed and Enter: at the practice's
// first wait for a key.
std::string Answer(std::string_view typed);
// The practice ended with ESC, then at the final wait for ESC.
std::string EndPractice();
// Ends the run where the script stands, as the window's close button does.
inline constexpr std::string_view kClose = "close\n";

}  // namespace aim_test
