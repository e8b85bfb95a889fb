#include "platform/hosts/web_video/video_run.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/hosts/headless/session.h"
#include "platform/hosts/web_video/page_video.h"
#include "platform/hosts/web_video/video_host.h"
#include "platform/parts/clock.h"
#include "platform/script/script.h"
#include "platform/script/script_reader.h"

namespace pc::web_video {
namespace {

// A run that waits on its record past its last line (an `until` that never comes) stops this long
// after its waits, as pcrun's does.
constexpr int64_t kLimitPastRecordMs = 600'000;

std::string RecordText() {
  std::string text(static_cast<size_t>(video_record_size()) + 1, '\0');
  video_record_copy(text.data());
  text.pop_back();
  return text;
}

}  // namespace

int MakeVideo(const std::string& program_name, const std::function<void(Machine&)>& program) {
  std::string error;
  std::optional<script::Script> script = script::ParseScript(RecordText(), error);
  if (!script) {
    video_failed(("This record cannot be played: " + error).c_str());
    return 2;
  }
  // The video shows the run, not the screenshots taken in it; it ends where the record does.
  std::erase_if(script->commands,
                [](const script::Command& c) { return c.kind == script::Command::Kind::Shot; });
  int64_t waits_ns = 0;
  for (const script::Command& c : script->commands) {
    if (c.kind == script::Command::Kind::Wait) {
      waits_ns = std::min(waits_ns + c.ns, std::numeric_limits<int64_t>::max() / 4);
    }
  }
  script->commands.push_back({.kind = script::Command::Kind::Close});
  video_length(static_cast<double>(waits_ns));

  PageVideo video;
  headless::Options options;
  options.machine.program_name = program_name;
  options.machine.dir = "/";  // where the worker's files are, as in the page
  options.limit_ms = waits_ns / 1'000'000 + kLimitPastRecordMs;
  options.recordings = {&video};
  headless::Session session(std::move(options), std::move(*script));
  int code = 0;
  try {
    code = session.Run(program);
  } catch (const pc::script::ScriptError& flood) {
    // More input at one moment than the machine holds.
    video_failed((std::string("This record cannot be played: ") + flood.what()).c_str());
    return 2;
  }
  const Machine& machine = session.machine();
  video.Finish(machine, machine.clock.Now(), error);
  video_end(static_cast<double>(machine.clock.Now()), code);
  return code;
}

}  // namespace pc::web_video
