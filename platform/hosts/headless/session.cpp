#include "platform/hosts/headless/session.h"

#include <iostream>

#include "platform/machine/screen_picture.h"
#include "platform/os/path_text.h"
#include "platform/parts/clock.h"
#include "platform/script/script_reader.h"
#include "platform/support/escaped_word.h"

namespace pc::headless {
namespace {

MachineConfig ConfigFor(const Options& options, const std::optional<TimeOfDay>& clock) {
  MachineConfig config = options.machine;
  if (clock) config.start_time = *clock;
  config.record_tones = true;
  return config;
}

}  // namespace

Session::Session(Options options, script::Script script)
    : Session(std::move(options), script.clock, script::CommandsOf(std::move(script.commands))) {}

Session::Session(Options options, std::optional<TimeOfDay> clock,
                 script::ScriptPlayer::NextCommand next)
    : options_(std::move(options)),
      clock_(clock),
      player_(std::move(next),
              [this](const script::Command& shot, const Machine& m) { WriteShot(shot, m); }) {
  machine_ = std::make_unique<Machine>(ConfigFor(options_, clock_), *this);
  recording_due_ns_.assign(options_.recordings.size(), 0);
}

void Session::WriteShot(const script::Command& shot, const Machine& m) const {
  std::filesystem::path file = os::PathOf(shot.file);
  if (file.is_relative()) file = options_.shot_dir / file;
  if (const std::optional<OwnFile> own = OwnFileAt(options_.own_files, file)) {
    throw script::ScriptError("line " + std::to_string(shot.line) + ": shot " +
                              EscapedWord(shot.file) + " is the file of " + own->option + " " +
                              EscapedWord(own->name));
  }
  std::string error;
  if (!WritePng(ComposeScreenPicture(m), file, &error)) {
    throw OutputError("line " + std::to_string(shot.line) + ": cannot write " +
                      EscapedWord(shot.file) + ": " + error);
  }
}

int Session::Run(const std::function<void(Machine&)>& program) {
  return machine_->Run(program);
}

void Session::Yield(Machine& m, YieldReason why, uint32_t ms) {
  if (options_.watch && options_.watch_reasons.Has(why)) options_.watch(m, why, ms);
  const int64_t now = m.clock.Now();
  for (size_t i = 0; i < options_.recordings.size(); ++i) {
    if (now >= recording_due_ns_[i]) recording_due_ns_[i] = options_.recordings[i]->Yield(m, now);
  }
  StopAtAFailedRecording();
  if (now >= LimitNs()) {
    if (!limit_reached_) {
      std::cerr << "pcrun: stopped at the limit of " << options_.limit_ms
                << " ms of emulated time\n";
      limit_reached_ = true;
    }
    EndProgramFromHost(124);
    return;
  }
  const bool close = player_.Play(m, why, ms);
  PlanTurns();
  // As a window's close button: the program ends with 0.
  if (close) EndProgramFromHost(0);
}

void Session::PlanTurns() {
  next_turns_ = player_.Next();
  next_turns_.NoLaterThan(LimitNs());
  for (int64_t due : recording_due_ns_) next_turns_.NoLaterThan(due);
  // Time 0 has already passed, so yields for the watched reasons are wanted at once.
  if (options_.watch) next_turns_.NoLaterThan(0, options_.watch_reasons);
}

bool Session::OpenDisplay(Machine&) {
  return options_.display;
}

void Session::StopAtAFailedRecording() {
  for (movie::Recording* recording : options_.recordings) {
    if (std::string why = recording->Failure(); !why.empty()) throw RecordingError(recording, why);
  }
}

// The speaker keeps the record itself; the recordings make the sound. A tone is told from within
// the program's call, so a failed write is stopped at the next yield, which comes at once.
void Session::ToneChanged(int64_t at_ns, uint16_t hz) {
  for (movie::Recording* recording : options_.recordings) {
    recording->Tone(at_ns, hz);
    if (!recording->Failure().empty()) next_turns_.SetAll(0);
  }
}

}  // namespace pc::headless
