#include "platform/script/replay_recorder.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/script/script.h"
#include "platform/script/script_commands.h"

namespace pc::script {

void ReplayRecorder::Input(int64_t at_ns, const InputEvent& event) {
  entries_.push_back({at_ns, event, {}});
}

void ReplayRecorder::Screenshot(int64_t at_ns, const std::string& file) {
  entries_.push_back({at_ns, {}, file});
}

std::string ReplayRecorder::Script(std::optional<int64_t> end_ns) const {
  using Kind = script::Command::Kind;
  const auto row = [](std::string_view verb, const std::string& arguments) {
    return std::string(verb) + " " + arguments + "\n";
  };
  char field[48];
  std::snprintf(field, sizeof field, "%02u:%02u:%02u.%02u", start_.hour, start_.minute,
                start_.second, start_.hundredths);
  std::string script = "# replay of " + program_ + ", recorded in the " + host_ + "; pcrun " +
                       program_ + " --script FILE plays it\n";
  script += row(script::kClockVerb, field);
  int64_t last_ns = origin_ns_;
  const auto wait_until = [&](int64_t at_ns) {
    if (at_ns <= last_ns) return;
    const int64_t gap = at_ns - last_ns;
    std::snprintf(field, sizeof field, "%lld.%06lld", static_cast<long long>(gap / 1'000'000),
                  static_cast<long long>(gap % 1'000'000));
    script += row(script::VerbOf(Kind::Wait), field);
    last_ns = at_ns;
  };
  for (const Entry& e : entries_) {
    wait_until(e.at_ns);
    if (!e.shot.empty()) {
      script += row(script::VerbOf(Kind::Shot), script::ScriptFileWord(e.shot));
      continue;
    }
    switch (e.event.kind) {
      case InputEvent::Kind::Key:
        script += row(script::VerbOf(Kind::Key), "#" + std::to_string(e.event.code));
        break;
      case InputEvent::Kind::MouseMove:
        script += row(script::VerbOf(Kind::Mouse),
                      std::to_string(e.event.x) + " " + std::to_string(e.event.y));
        break;
      case InputEvent::Kind::MouseButtons:
        script += row(script::VerbOf(Kind::Buttons), std::to_string(e.event.buttons));
        break;
    }
  }
  if (end_ns) wait_until(*end_ns);
  return script;
}

}  // namespace pc::script
