#include "platform/hosts/web/page.h"

#include <optional>
#include <ostream>
#include <streambuf>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/quick_end.h"
#include "platform/hosts/web/page_host.h"
#include "platform/hosts/web/web_backend.h"
#include "platform/script/script.h"

namespace pc::web {
namespace {

// The console's UTF-8 copy, handed to the page a line at a time.
class ConsoleLines final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return c;
    if (c == '\n') {
      Flush();
    } else {
      line_.push_back(static_cast<char>(c));
    }
    return c;
  }
  int sync() override {
    if (!line_.empty()) Flush();
    return 0;
  }

 private:
  void Flush() {
    page_console_line(line_.c_str());
    line_.clear();
  }
  std::string line_;
};

// The time of day at start: the page's `clock` parameter (HH:MM:SS.CC, as pcrun's --clock) where
// it has one, so that a run can be repeated; else the host's.
TimeOfDay StartTime() {
  char value[32] = {};
  if (page_option("clock", value, sizeof value) != 0) {
    if (const std::optional<TimeOfDay> clock = script::ParseClock(value)) return *clock;
  }
  return host::HostTimeOfDay();
}

}  // namespace

void RunInPage(const std::string& program_name, const std::function<void(Machine&)>& program) {
  page_begin(program_name.c_str());
  ConsoleLines lines;
  std::ostream console(&lines);
  std::optional<PageReplay> replay;
  std::optional<host::Scaling> scaling;
  for (;;) {
    MachineConfig config;
    config.program_name = program_name;
    config.dir = "/";  // where the page's files are
    // A replay starts at its clock line's time, or where the runner starts without one.
    if (!replay) {
      config.start_time = StartTime();
    } else if (replay->script.clock) {
      config.start_time = *replay->script.clock;
    }
    config.console_out = &console;
    WebBackend backend(program_name, config.start_time, std::move(replay), scaling);
    Machine machine(config, backend);
    const int code = machine.Run(program);
    scaling = backend.ChosenScaling();
    replay = backend.TakeReplay();
    if (replay || backend.TakeRestart()) continue;
    std::string words =
        host::QuickEndWords(program_name, config.start_time, backend.DisplayOpened(), code);
    // An ordinary end is worded by the page, which knows what the program is to a player.
    if (words.empty() && code != 0) {
      words = program_name + " ended with exit code " + std::to_string(code) + ".";
    }
    page_notice(words.c_str(), 1);
    replay = backend.AwaitRestart(machine);
    scaling = backend.ChosenScaling();
    page_notice("", 0);
  }
}

}  // namespace pc::web
