#include "platform/hosts/web/web_backend.h"

#include <algorithm>
#include <exception>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/web/page_host.h"
#include "platform/hosts/web/page_keys.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/clock.h"
#include "platform/parts/console.h"
#include "platform/parts/mouse.h"

namespace pc::web {
namespace {

// An opened replay is parsed for this long at a time, once a turn of the browser's.
constexpr int64_t kReadSliceNs = 15'000'000;
// A replay run to its end at once: as fast as the machine goes, the browser still getting its
// turns.
constexpr int kAtOnceRate = 1 << 20;

}  // namespace

WebBackend::WebBackend(std::string program_name, TimeOfDay start, std::optional<PageReplay> replay,
                       std::optional<host::Scaling> scaling)
    : name_(std::move(program_name)),
      input_(start, name_, "page"),
      core_(*this, input_),
      picture_(scaling),
      pad_pointer_(input_.queue()) {
  page_line_read(0);
  if (replay) {
    replay_shots_ = replay->shots;
    input_.Play(std::move(replay->script), *this, true);
    WatchAt(replay->rate);
  }
}

bool WebBackend::OpenDisplay(Machine&) {
  display_opened_ = true;
  return true;
}

// Watched faster than real time, a replay is silent, as the window's fast forward is.
void WebBackend::ToneChanged(int64_t at_ns, uint16_t hz) {
  if (core_.Rate() != 1) hz = 0;
  page_tone(static_cast<double>(core_.HostTimeOf(at_ns) - host::HostNow()) / 1e6, hz);
}

void WebBackend::Yield(Machine& machine, YieldReason why, uint32_t ms) {
  core_.Turn(machine, why, ms, next_turns_);
}

int64_t WebBackend::Now() {
  return host::HostNow();
}

// Whole milliseconds, rounded up: a timer's delay is a whole number of them, cut short, and waking
// a little early costs a second wake-up.
void WebBackend::Wait(Machine&, int64_t ns, bool wake_on_input) {
  Sleep(static_cast<double>((std::max<int64_t>(ns, 0) + 999'999) / 1'000'000), wake_on_input);
}

bool WebBackend::FrameWanted() {
  return page_frame_wanted() != 0;
}

// While a replay is being read, every sleep is a mere turn, so that the reading goes on.
void WebBackend::Sleep(double ms, bool wake_on_input) {
  page_sleep(reading_ ? 0 : ms, wake_on_input ? 1 : 0);
  read_this_turn_ = false;
}

// Takes everything the page has queued, then reads on in an opened replay. Without a machine (the
// program has ended) only the page's own requests count.
void WebBackend::Pump(Machine* machine) {
  if (const bool reading = machine != nullptr && machine->console.ReadingLine();
      reading != line_read_) {
    line_read_ = reading;
    page_line_read(reading ? 1 : 0);
  }
  int32_t numbers[4] = {};
  for (;;) {
    const auto kind = static_cast<PageEvent>(page_take_event(numbers));
    if (kind == PageEvent::None) break;
    std::string text(static_cast<size_t>(numbers[3]) + 1, '\0');
    if (numbers[3] > 0) page_event_text(text.data(), static_cast<int32_t>(text.size()));
    text.resize(static_cast<size_t>(numbers[3]));
    switch (kind) {
      case PageEvent::Key:
        if (machine != nullptr) HandleKey(text, numbers[0]);
        break;
      case PageEvent::PointerMove:
        if (machine != nullptr) HandlePointer(numbers[0], numbers[1]);
        break;
      case PageEvent::Buttons:
        if (machine != nullptr) {
          input_.queue().Buttons(static_cast<uint16_t>(numbers[0] & 3), host::HostNow());
        }
        break;
      case PageEvent::PadMove:
        if (machine != nullptr) {
          // The stick's distance since the page's last look, in thousandths of a pixel; a stroke
          // that has just left the stick's rest steps from the driver's pointer.
          if (numbers[2] != 0) {
            pad_pointer_.Start(machine->mouse.X(), machine->mouse.Y(), numbers[0], numbers[1],
                               host::HostNow());
          } else {
            pad_pointer_.Carry(numbers[0] / 1000.0, numbers[1] / 1000.0, host::HostNow());
          }
        }
        break;
      case PageEvent::Area:
        picture_.SetArea(numbers[0], numbers[1]);
        break;
      case PageEvent::Scaling:
        picture_.SetScaling(numbers[0] == 1   ? std::optional(host::Scaling::Whole)
                            : numbers[0] == 2 ? std::optional(host::Scaling::Fit)
                                              : std::nullopt);
        break;
      case PageEvent::Share: {
        const std::string script = input_.recorder().Script();
        page_share(script.data(), static_cast<int32_t>(script.size()));
        break;
      }
      case PageEvent::Video: {
        // Up to now while the program runs; after its end, the record ends it again.
        const std::string script = machine != nullptr
                                       ? input_.recorder().Script(machine->clock.Now())
                                       : input_.recorder().Script();
        page_video_record(script.data(), static_cast<int32_t>(script.size()));
        break;
      }
      case PageEvent::Screenshot:
        if (machine != nullptr) WriteScreenshot(*machine);
        break;
      case PageEvent::SaveReplay:
        WriteReplay();
        break;
      case PageEvent::OpenReplay:
        OpenReplay(std::move(text), numbers[0] != 0);
        break;
      case PageEvent::Restart:
        restart_ = true;
        break;
      case PageEvent::Rate:
        WatchAt(std::max(numbers[0], 0));
        break;
      case PageEvent::None:
        break;
    }
  }
  ReadReplay();
}

void WebBackend::HandleKey(const std::string& text, int32_t modifiers) {
  const size_t split = text.find('\n');
  if (split == std::string::npos) return;
  const std::string_view all(text);
  const int64_t now = host::HostNow();
  for (uint8_t code : KeyCodes(all.substr(0, split), all.substr(split + 1), modifiers)) {
    input_.queue().Key(code, now);
  }
}

void WebBackend::HandlePointer(int x, int y) {
  input_.queue().PointerAt(picture_.rect(), x, y, host::HostNow());
}

// A replay run to its end at once is not shown: the player sees where it ends.
bool WebBackend::Present(const Machine& machine) {
  if (!input_.Replaying()) return picture_.Look(machine);
  if (watch_rate_ == 0) return false;
  page_replay_time(static_cast<double>(machine.clock.Now()) / 1e6);
  return picture_.Look(machine);
}

void WebBackend::WriteScreenshot(const Machine& machine) {
  const std::string name = name_ + "-" + std::to_string(++screenshots_) + ".png";
  const std::string png = EncodePng(ComposeScreenPicture(machine));
  page_download(png.data(), static_cast<int32_t>(png.size()), name.c_str(), "image/png");
  input_.recorder().Screenshot(machine.clock.Now(), name);
}

void WebBackend::Shot(const script::Command& shot, const Machine& machine) {
  if (!replay_shots_) return;
  const std::string name = std::filesystem::path(shot.file).filename().string();
  const std::string png = EncodePng(ComposeScreenPicture(machine));
  page_download(png.data(), static_cast<int32_t>(png.size()), name.c_str(), "image/png");
}

void WebBackend::WriteReplay() {
  const std::string name = name_ + "-replay-" + std::to_string(++replays_) + ".txt";
  const std::string script = input_.recorder().Script();
  page_download(script.data(), static_cast<int32_t>(script.size()), name.c_str(), "text/plain");
}

void WebBackend::OpenReplay(std::string text, bool shots) {
  reading_.emplace(std::move(text));
  reading_shots_ = shots;
}

// The next piece of an opened replay, once a turn; at its end, the replay ends the run.
void WebBackend::ReadReplay() {
  if (!reading_ || read_this_turn_) return;
  read_this_turn_ = true;
  const int64_t until_ns = host::HostNow() + kReadSliceNs;
  bool more = true;
  while (more && host::HostNow() < until_ns) more = reading_->Step(64);
  if (more) return;
  std::string error;
  std::optional<script::Script> script = reading_->Take(error);
  reading_.reset();
  if (!script) {
    page_notice(("This replay cannot be played: " + error).c_str(), 0);
    return;
  }
  next_replay_ = PageReplay{std::move(*script), reading_shots_, watch_rate_};
}

// The speed a replay is watched at holds for the one being played and the one opened next.
void WebBackend::WatchAt(int rate) {
  watch_rate_ = rate;
  if (next_replay_) next_replay_->rate = rate;
  if (input_.Replaying()) core_.SetRate(rate == 0 ? kAtOnceRate : rate);
}

void WebBackend::ReplayEnded() {
  core_.SetRate(1);
  page_replay_ended();
}

std::optional<PageReplay> WebBackend::AwaitRestart(const Machine& machine) {
  picture_.Show(machine);
  while (!restart_ && !next_replay_) {
    Sleep(1e9, true);
    Pump(nullptr);
  }
  return TakeReplay();
}

}  // namespace pc::web
