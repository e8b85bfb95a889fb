#include "platform/script/replay_recorder.h"

#include <cstdio>

namespace pc::host {

void ReplayRecorder::Input(int64_t at_ns, const InputEvent& event) {
  entries_.push_back({at_ns, event, {}});
}

void ReplayRecorder::Screenshot(int64_t at_ns, const std::string& file) {
  entries_.push_back({at_ns, {}, file});
}

std::string ReplayRecorder::Script() const {
  char line[64];
  std::snprintf(line, sizeof line, "clock %02u:%02u:%02u.%02u\n", start_.hour, start_.minute,
                start_.second, start_.hundredths);
  std::string script = "# replay of " + program_ + ", recorded in the " + host_ + "; pcrun " +
                       program_ + " --script FILE plays it\n";
  script += line;
  int64_t last_ns = origin_ns_;
  for (const Entry& e : entries_) {
    if (e.at_ns > last_ns) {
      const int64_t gap = e.at_ns - last_ns;
      std::snprintf(line, sizeof line, "wait %lld.%06lld\n",
                    static_cast<long long>(gap / 1'000'000),
                    static_cast<long long>(gap % 1'000'000));
      script += line;
      last_ns = e.at_ns;
    }
    if (!e.shot.empty()) {
      script += "shot " + e.shot + "\n";
      continue;
    }
    switch (e.event.kind) {
      case InputEvent::Kind::Key:
        std::snprintf(line, sizeof line, "key #%u\n", e.event.code);
        break;
      case InputEvent::Kind::MouseMove:
        std::snprintf(line, sizeof line, "mouse %d %d\n", e.event.x, e.event.y);
        break;
      case InputEvent::Kind::MouseButtons:
        std::snprintf(line, sizeof line, "buttons %u\n", e.event.buttons);
        break;
    }
    script += line;
  }
  return script;
}

}  // namespace pc::host
