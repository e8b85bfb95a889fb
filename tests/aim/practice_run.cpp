/*
 * Plays a script against the practice program in a headless session and saves the program's
 * variables as it ends. The constructor does the whole run, so the accessors have their final
 * values at once. The free functions only build script text to be joined and passed to it.
 */
#include "tests/aim/practice_run.h"

#include <gtest/gtest.h>

#include "platform/parts/speaker.h"
#include "tests/helpers/script.h"

namespace aim_test {
namespace {

pc::headless::Options OptionsFor(const RunOptions& run) {
  pc::headless::Options options;
  options.machine.program_name = "aim";
  options.display = run.display;
  options.limit_ms = run.limit_ms;
  return options;
}

}  // namespace

PracticeRun::PracticeRun(std::string_view script, RunOptions options)
    : session_(OptionsFor(options), pc::testing::ParseOrFail(script)) {
  exit_code_ = session_.Run([this](pc::Machine& m) {
    aim::Practice practice(m);
    try {
      practice.Run();
    } catch (const pc::ProgramExit&) {
      // The practice is destroyed as the exception leaves this function, so its variables are
      // copied first. The rethrow lets the session see the exit.
      state_.emplace(practice.state());
      tone_at_end_ = m.speaker.Tone();
      throw;
    }
  });
}

std::string Press(std::string_view keys) {
  return "key " + std::string(keys) + "\nwait 1\nuntil keywait\n";
}

std::string Answer(std::string_view typed) {
  return "until keywait\n" + Press("space") + "type " + std::string(typed) + "\n" + Press("enter");
}

std::string EndPractice() {
  return Press("esc");
}

}  // namespace aim_test
