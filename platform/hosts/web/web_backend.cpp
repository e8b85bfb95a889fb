#include "platform/hosts/web/web_backend.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/mouse_arrow.h"
#include "platform/hosts/common/pacing.h"
#include "platform/hosts/web/page_host.h"
#include "platform/hosts/web/page_keys.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/clock.h"
#include "platform/parts/mouse.h"
#include "platform/script/script_reader.h"

namespace pc::web {
namespace {

using host::kFrameIntervalNs;
using host::kPumpIntervalNs;
using host::kSlackNs;
// As in the window, the machine may run further ahead while it only polls on a screen that does not
// change (host::kIdleSlackNs); furthest while it waits for a key there, since a key ends the sleep
// at once.
constexpr int64_t kKeyWaitSlackNs = 100'000'000;
// An opened replay is parsed for this long at a time, once a turn of the browser's.
constexpr int64_t kReadSliceNs = 15'000'000;
// A program that never sleeps (a host too slow for it) still gives the browser a turn this often.
constexpr int64_t kTurnIntervalNs = 16'000'000;
// A program polling the keyboard yields every few tens of microseconds, and each look at the host
// costs calls out to JavaScript: the host looks when something may be due (see PlanLook), and
// never sooner than this much emulated time after its last look.
constexpr int64_t kLookIntervalNs = 500'000;

}  // namespace

WebBackend::WebBackend(std::string program_name, TimeOfDay start, std::optional<PageReplay> replay,
                       std::optional<host::Scaling> scaling)
    : name_(std::move(program_name)),
      pacer_(host::HostNow()),
      recorder_(start, name_, "page"),
      scaling_(scaling) {
  if (replay) {
    replay_shots_ = replay->shots;
    player_.emplace(
        std::move(replay->script),
        [this](const headless::Command& shot, const Machine& m) { WriteShot(shot, m); },
        [this](int64_t at_ns, const InputEvent& event) { recorder_.Input(at_ns, event); });
  }
  last_turn_ns_ = host::HostNow();
}

bool WebBackend::OpenDisplay(Machine&) {
  display_opened_ = true;
  return true;
}

void WebBackend::ToneChanged(int64_t at_ns, uint16_t hz) {
  page_tone(static_cast<double>(pacer_.HostTimeOf(at_ns) - host::HostNow()) / 1e6, hz);
}

void WebBackend::Yield(Machine& machine, YieldReason why, uint32_t ms) {
  if (!begun_) {
    begun_ = true;
    recorder_.Begin(machine.clock.Now());
  }
  // Yields the machine passed over were the program at work.
  if (why != YieldReason::Delaying || machine.Yields() != seen_yields_ + 1) ran_ = true;
  seen_yields_ = machine.Yields();
  if (why == YieldReason::DelayBegins)
    delay_end_ns_ = machine.clock.Now() + int64_t{ms} * 1'000'000;
  const bool delay_ends = why == YieldReason::Delaying && machine.clock.Now() == delay_end_ns_;
  if (machine.clock.Now() >= next_look_ns_ || delay_ends) {
    if (!TakeTurn(machine, why)) {
      next_turns_.SetAll(0);
      return;
    }
    PlanLook(machine, why);
  }
  if (player_) {
    bool close = false, flooded = false;
    try {
      close = player_->Play(machine, why, ms);
    } catch (const headless::ScriptError& flood) {
      // More input at one moment than the machine holds: the replay ends there, the run goes on.
      page_notice(("This replay stops here: " + std::string(flood.what())).c_str(), 0);
      flooded = true;
    }
    if (close) EndProgramFromHost(0);
    if (flooded || player_->Done()) EndReplay();
    queue_.clear();  // the player's own input waits until the replay has ended
    WantNextTurn();
    return;
  }
  // Input goes in at yields where the machine takes it, never twice on one emulated moment, so a
  // replay that posts it at the first yield at or after that moment hands it over at the same one.
  if (why != YieldReason::Tick && machine.clock.Now() > last_post_ns_) PostQueued(machine);
  WantNextTurn();
}

// The next look at the host, in emulated time: where the lead may first pass the slack, or where
// the next pump, frame or browser turn falls due. Those fall due in host time, and a machine that
// keeps up with the host covers as much emulated time no later. Never sooner than kLookIntervalNs
// from now.
void WebBackend::PlanLook(const Machine& machine, YieldReason why) {
  const int64_t now = host::HostNow();
  const int64_t emulated = machine.clock.Now();
  int64_t until =
      std::min({next_pump_ns_ - now, next_frame_ns_ - now, last_turn_ns_ + kTurnIntervalNs - now});
  // Inside a Delay the lead only matters at its end, which has a turn of its own.
  if (!InDelay(machine, why)) until = std::min(until, Slack(why) - pacer_.Lead(emulated, now));
  next_look_ns_ = emulated + std::max(until, kLookIntervalNs);
}

// The next yields the backend must see: its next look at the host, every Delay's beginning and the
// end of the Delay in progress, every wait and poll while input waits to be handed over or the
// click latch holds a change, and those an opened replay's player wants. The machine passes over
// the rest at the cost of a comparison, so a program polling every few microseconds costs the page
// little.
void WebBackend::WantNextTurn() {
  next_turns_.SetAll(next_look_ns_);
  // A program that looks for a key polls just before each look that finds none: a poll's turn
  // comes a little later, so that the host sees such a program at its key wait, where it may run
  // furthest ahead.
  next_turns_.Set(YieldReason::Poll, next_look_ns_ + kLookIntervalNs);
  next_turns_.Set(YieldReason::DelayBegins, 0);
  next_turns_.NoLaterThan(delay_end_ns_, {YieldReason::Delaying});
  if (player_) next_turns_.NoLaterThan(player_->Next());
  if (!queue_.empty() || buttons_changed_ || buttons_ != clicks_.Delivered()) {
    next_turns_.NoLaterThan(0, {YieldReason::DelayBegins, YieldReason::Delaying,
                                YieldReason::KeyWait, YieldReason::Poll});
  }
}

// The host's side of a yield: the page's input, a frame when one is due, and a sleep while the
// machine is ahead. False when the run is ending.
bool WebBackend::TakeTurn(Machine& machine, YieldReason why) {
  // A Delay changes nothing on the screen: it runs through at once and is slept off in one piece
  // at its end, rather than waking the page every few milliseconds.
  const bool in_delay = InDelay(machine, why);
  const int64_t now = host::HostNow();
  if (now >= next_pump_ns_) {
    next_pump_ns_ = now + kPumpIntervalNs;
    Pump(&machine);
  }
  if (Ending()) return false;
  PresentIfDue(machine, now);
  if (!in_delay && pacer_.Lead(machine.clock.Now(), now) > Slack(why)) {
    LookBeforeSleep(machine, now);
    SleepOffLead(machine, why != YieldReason::Tick && !player_);
  } else if (now - last_turn_ns_ > kTurnIntervalNs) {
    Sleep(0, false);
    Pump(&machine);
  }
  return !Ending();
}

bool WebBackend::InDelay(const Machine& machine, YieldReason why) const {
  return why == YieldReason::Delaying && machine.clock.Now() < delay_end_ns_;
}

// How far the machine may run ahead before the page sleeps. A program that waits for a key or polls
// on a screen that does not change may run further, so the page wakes less often: input ends a
// sleep at once, and tones are scheduled at their own time whatever the lead.
int64_t WebBackend::Slack(YieldReason why) const {
  if (!quiet_) return kSlackNs;
  if (why == YieldReason::KeyWait) return kKeyWaitSlackNs;
  return why == YieldReason::Poll ? host::kIdleSlackNs : kSlackNs;
}

// Before a sleep, a screen the program has touched since the last look is looked at now, so that
// what it drew shows at once and the sleep needs no wake-up for a frame.
void WebBackend::LookBeforeSleep(const Machine& machine, int64_t now) {
  if (!ran_ || page_frame_wanted() == 0) return;
  next_frame_ns_ = now + kFrameIntervalNs;
  Look(machine);
}

// An opened replay or a restart ends the run at the next yield; a clean-up that waits while the
// program is already ending runs on.
bool WebBackend::Ending() const {
  if (!next_replay_ && !restart_) return false;
  EndProgramFromHost(0);
  return true;
}

void WebBackend::SleepOffLead(Machine& machine, bool wake_on_input) {
  for (;;) {
    const int64_t now = host::HostNow();
    const int64_t lead = pacer_.Lead(machine.clock.Now(), now);
    if (lead <= 0 || (wake_on_input && InputWaiting()) || next_replay_ || restart_) break;
    PresentIfDue(machine, now);
    // While the program sleeps its screen stays as it is: only a picture not yet looked at (its
    // frame was not due, or the page was still drawing the last) needs a wake-up at the next one.
    const int64_t slice = ran_ ? std::clamp<int64_t>(next_frame_ns_ - now, 1'000'000, lead) : lead;
    // Whole milliseconds, rounded up: a timer's delay is a whole number of them, cut short, and
    // waking a little early costs a second wake-up.
    Sleep(static_cast<double>((slice + 999'999) / 1'000'000), wake_on_input);
    Pump(&machine);
  }
  next_pump_ns_ = host::HostNow() + kPumpIntervalNs;
}

// While a replay is being read, every sleep is a mere turn, so that the reading goes on.
void WebBackend::Sleep(double ms, bool wake_on_input) {
  page_sleep(reading_ ? 0 : ms, wake_on_input ? 1 : 0);
  last_turn_ns_ = host::HostNow();
  read_this_turn_ = false;
}

// Takes everything the page has queued, then reads on in an opened replay. Without a machine (the
// program has ended) only the page's own requests count.
void WebBackend::Pump(Machine* machine) {
  int32_t numbers[4] = {};
  for (;;) {
    const auto kind = static_cast<PageEvent>(page_take_event(numbers));
    if (kind == PageEvent::None) break;
    std::string text(static_cast<size_t>(numbers[3]) + 1, '\0');
    if (numbers[3] > 0) page_event_text(text.data(), static_cast<int32_t>(text.size()));
    text.resize(static_cast<size_t>(numbers[3]));
    switch (kind) {
      case PageEvent::KeyDown:
        if (machine != nullptr) HandleKey(text, numbers[0]);
        break;
      case PageEvent::PointerMove:
        if (machine != nullptr) HandlePointer(numbers[0], numbers[1]);
        break;
      case PageEvent::Buttons:
        if (machine != nullptr) HandleButtons(static_cast<uint16_t>(numbers[0] & 3));
        break;
      case PageEvent::Area:
        area_w_ = numbers[0];
        area_h_ = numbers[1];
        Layout();
        break;
      case PageEvent::Scaling:
        scaling_.reset();
        if (numbers[0] == 1) scaling_ = host::Scaling::Whole;
        if (numbers[0] == 2) scaling_ = host::Scaling::Fit;
        Layout();
        break;
      case PageEvent::Share: {
        const std::string script = recorder_.Script();
        page_share(script.data(), static_cast<int32_t>(script.size()));
        break;
      }
      case PageEvent::Video: {
        // Up to now while the program runs; after its end, the record ends it again.
        const std::string script =
            machine != nullptr ? recorder_.Script(machine->clock.Now()) : recorder_.Script();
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
  for (uint8_t code : KeyCodes(all.substr(0, split), all.substr(split + 1), modifiers)) {
    Queue({InputEvent::Kind::Key, code});
  }
}

void WebBackend::HandlePointer(int x, int y) {
  if (const auto move = pointer_.To(picture_, x, y)) Queue(*move);
}

// The page tells which buttons it holds; the click latch is told what went down and up.
void WebBackend::HandleButtons(uint16_t held) {
  clicks_.Press(static_cast<uint16_t>(held & ~buttons_));
  clicks_.Release(static_cast<uint16_t>(buttons_ & ~held));
  buttons_ = held;
  buttons_changed_ = true;
}

void WebBackend::Queue(const InputEvent& event) {
  queue_.push_back(event);
}

// The queued keys and moves, then the buttons as the click latch lets them go. Moves handed over at
// one moment leave the pointer at the last of them, so only that one is posted and recorded.
void WebBackend::PostQueued(Machine& machine) {
  const int64_t now = machine.clock.Now();
  const auto post = [&](const InputEvent& event) {
    machine.Post(event);
    recorder_.Input(now, event);
    last_post_ns_ = now;
  };
  const auto is_move = [](const InputEvent& e) { return e.kind == InputEvent::Kind::MouseMove; };
  const auto last_move = std::find_if(queue_.rbegin(), queue_.rend(), is_move);
  for (auto e = queue_.begin(); e != queue_.end(); ++e) {
    if (!is_move(*e) || e == std::prev(last_move.base())) post(*e);
  }
  queue_.clear();
  buttons_changed_ = false;
  if (const auto buttons = clicks_.Next(machine.mouse.Reads())) {
    InputEvent e{InputEvent::Kind::MouseButtons};
    e.buttons = *buttons;
    post(e);
  }
}

// A change of the buttons wakes the program once: a release the latch holds back until the
// program reads the mouse, which some never do, must not keep it awake.
bool WebBackend::InputWaiting() const {
  return !queue_.empty() || buttons_changed_;
}

void WebBackend::PresentIfDue(const Machine& machine, int64_t now) {
  if (now < next_frame_ns_ || page_frame_wanted() == 0) return;
  next_frame_ns_ = std::max(next_frame_ns_ + kFrameIntervalNs, now);
  Look(machine);
}

// The page shows whole frames, so the rows the watch marks are dropped: left to pile up, they would
// have it compare the whole screen at every look, although nothing was drawn.
void WebBackend::Look(const Machine& machine) {
  ran_ = false;
  const bool changed = watch_.Changed(machine);
  watch_.TakeRows();
  quiet_ = !changed;
  if (changed) Present(machine);
}

void WebBackend::Present(const Machine& machine) {
  const ScreenPicture frame = ComposeScreenPicture(machine);
  if (frame.width <= 0 || frame.height <= 0) return;
  rgba_.resize(frame.index.size());
  PaintIndexed(frame.index.data(), frame.index.size(),
               PackColours(frame.colours, PixelWord::kRgbaLittleEnd), rgba_.data());
  // The arrow is black and white, the same in either byte order.
  if (watch_.ArrowShown() && frame.height == kScreenHeight) {
    host::DrawArrow(rgba_, frame.width, frame.height, machine.mouse.X(), machine.mouse.Y());
  }
  page_present(reinterpret_cast<const uint8_t*>(rgba_.data()), frame.width, frame.height);
}

// The page's area in device pixels, so that a whole multiple is whole on the screen too.
void WebBackend::Layout() {
  const host::Scaling scaling = scaling_.value_or(host::FullScreenScaling(area_w_, area_h_));
  picture_ = host::PictureRect(area_w_, area_h_, scaling);
  page_place_picture(picture_.x, picture_.y, picture_.w, picture_.h);
}

void WebBackend::WriteScreenshot(const Machine& machine) {
  const std::string name = name_ + "-" + std::to_string(++screenshots_) + ".png";
  const std::string png = EncodePng(ComposeScreenPicture(machine));
  page_download(png.data(), static_cast<int32_t>(png.size()), name.c_str(), "image/png");
  recorder_.Screenshot(machine.clock.Now(), name);
}

void WebBackend::WriteShot(const headless::Command& shot, const Machine& machine) {
  if (!replay_shots_) return;
  const std::string name = std::filesystem::path(shot.file).filename().string();
  const std::string png = EncodePng(ComposeScreenPicture(machine));
  page_download(png.data(), static_cast<int32_t>(png.size()), name.c_str(), "image/png");
}

void WebBackend::WriteReplay() {
  const std::string name = name_ + "-replay-" + std::to_string(++replays_) + ".txt";
  const std::string script = recorder_.Script();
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
  std::optional<headless::Script> script = reading_->Take(error);
  reading_.reset();
  if (!script) {
    page_notice(("This replay cannot be played: " + error).c_str(), 0);
    return;
  }
  next_replay_ = PageReplay{std::move(*script), reading_shots_};
}

void WebBackend::EndReplay() {
  player_.reset();
  page_replay_ended();
}

std::optional<PageReplay> WebBackend::AwaitRestart(const Machine& machine) {
  Present(machine);
  while (!restart_ && !next_replay_) {
    Sleep(1e9, true);
    Pump(nullptr);
  }
  return TakeReplay();
}

}  // namespace pc::web
