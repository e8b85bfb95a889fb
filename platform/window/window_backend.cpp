/*
 * Joins the emulated machine to the host's window, input devices and clock. SDL events become
 * entries in a queue stamped with host time; they reach the machine only at a yield that takes
 * input, and are recorded under the emulated time at which they were posted. Output goes the other
 * way: the machine's screen is compared with copies of the last one seen, and drawn only if it
 * differs or the window needs it. Host time and emulated time are separate scales, and the pacer
 * relates them. Closing the window only sets a flag, which the next check turns into the end of
 * the program.
 */
#include "platform/window/window_backend.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <thread>

#include "platform/frame.h"
#include "platform/host/host_clock.h"
#include "platform/host/mouse_arrow.h"
#include "platform/host/numbered_file.h"
#include "platform/keys.h"
#include "platform/window/keymap.h"

namespace pc::window {
namespace {

// The machine may run this far ahead of the host before the host sleeps: a Delay loop wakes the
// host once in this time.
constexpr int64_t kSlackNs = 8'000'000;
// Events are read at most this often while the program runs without sleeping; a sleep wakes at
// once on an event.
constexpr int64_t kPumpIntervalNs = 4'000'000;

}  // namespace

// No window is made here; that waits for OpenDisplay, and the code that needs a window tests
// `window_` for null.
WindowBackend::WindowBackend(std::string program_name, bool video, TimeOfDay start)
    : name_(std::move(program_name)), video_(video), pacer_(host::HostNow()), recorder_(start) {}

// The texture belongs to the renderer and the renderer to the window, so they go in that order.
// Those never made are still null.
WindowBackend::~WindowBackend() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

// May be called again: an open window is kept and reported as success.
bool WindowBackend::OpenDisplay(Machine&) {
  if (window_ != nullptr) return true;
  if (!video_) return false;
  int w = kScreenWidth, h = kScreenHeight;
  SDL_Rect usable;
  // Doubles the window only where all of it fits, that is, with at least 1280 by 960 usable.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * w && usable.h >= 2 * h) {
    w *= 2;
    h *= 2;
  }
  window_ = SDL_CreateWindow(name_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    // A non-null `window_` means the display is open. Left set here, it would make the next call
    // report success and let frames be drawn without a renderer.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  // The host's pointer is hidden because Present draws the program's own arrow into the picture.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_DisplayMode mode;
  // A rate of 0 means that SDL does not know it, and the default interval stays. 60 Hz gives
  // 16'666'666 ns.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    frame_interval_ns_ = 1'000'000'000 / mode.refresh_rate;
  }
  latency_.frame_interval_ns = frame_interval_ns_;
  redraw_ = true;
  return true;
}

void WindowBackend::ToneChanged(int64_t at_ns, uint16_t hz) {
  // The program can run ahead of the host, so the change is scheduled for the host time that
  // matches its emulated time; played at once, it would sound too early.
  audio_.Schedule(pacer_.HostTimeOf(at_ns), hz);
}

void WindowBackend::Yield(Machine& machine, Pause why, uint32_t) {
  if (!begun_) {
    begun_ = true;
    recorder_.Begin(machine.clock.Now());
  }
  const int64_t now = host::HostNow();
  if (now >= next_pump_ns_) {
    next_pump_ns_ = now + kPumpIntervalNs;
    Pump(machine);
  }
  // Pump may just have seen the window close, so this comes before any drawing or sleeping. The
  // check after the sleep is there for the same reason.
  if (Closed()) return;
  PresentIfDue(machine, now);
  const bool takes_input = why != Pause::Tick;
  // A lead of 5 ms is left to grow; one of 9 ms is slept off, down to zero unless input or closing
  // ends the sleep.
  if (pacer_.Lead(machine.clock.Now(), now) > kSlackNs) SleepOffLead(machine, takes_input);
  if (Closed()) return;
  // Input goes in at yields where the machine takes it, never twice on one emulated moment, so a
  // replay that posts it at the first yield at or after that moment hands it over at the same one.
  if (takes_input) {
    // Must come before PostQueued: mouse moves queued before the program moved the pointer are
    // dropped here, and would otherwise undo its move.
    FollowDriver(machine);
    if (machine.clock.Now() > last_post_ns_) PostQueued(machine);
  }
}

// Closing the window ends the program at once from any wait; a clean-up that waits while the
// program is already ending runs on unpaced instead of ending it a second time.
bool WindowBackend::Closed() const {
  if (!closing_) return false;
  // An exception already in flight means that destructors are running, and a second one escaping
  // from them would terminate the process. True is returned then, and Yield leaves without pacing.
  if (std::uncaught_exceptions() == 0) throw ProgramExit{0};
  return true;
}

// Sleeps until the host has caught up, presenting frames as they fall due. At a yield that takes
// input, input arriving meanwhile ends the sleep, so that the program gets it at once.
void WindowBackend::SleepOffLead(Machine& machine, bool wake_on_input) {
  for (;;) {
    const int64_t now = host::HostNow();
    const int64_t lead = pacer_.Lead(machine.clock.Now(), now);
    if (lead <= 0 || (wake_on_input && !queue_.empty()) || closing_) break;
    PresentIfDue(machine, now);
    // Sleeps to the end of the lead or to the next frame, whichever is sooner. With a lead of 12
    // ms and a frame due in 5, it sleeps 5, presents, then goes on with the remaining 7.
    const int64_t slice = std::max<int64_t>(0, std::min(lead, next_frame_ns_ - host::HostNow()));
    SDL_Event event;
    // SDL waits in whole milliseconds, so a slice under half of one would overshoot by too much;
    // the thread sleeps for it instead, at least 0.1 ms so that a slice of zero does not spin.
    if (video_ && slice >= 500'000) {
      // Whole milliseconds, rounded up: waking a little late costs nothing, waking twice does.
      if (SDL_WaitEventTimeout(&event, static_cast<int>((slice + 999'999) / 1'000'000)) == 1) {
        Handle(machine, event);
        Pump(machine);
      }
    } else {
      std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<int64_t>(slice, 100'000)));
    }
  }
  // Without video the loop above never reads events, so they are read once here.
  if (!video_) Pump(machine);
  next_pump_ns_ = host::HostNow() + kPumpIntervalNs;
}

// One read of the host's events, then everything queued: SDL_PollEvent would read again each time.
void WindowBackend::Pump(Machine& machine) {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    Handle(machine, event);
  }
}

void WindowBackend::Handle(Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closing_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closing_ = true;
      // A resized or uncovered window needs its picture again even when the machine's screen has
      // not changed.
      redraw_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(machine, event.key);
      break;
    case SDL_TEXTINPUT:
      // Swallows one text event, the one belonging to the key press that set the flag.
      if (drop_text_) {
        drop_text_ = false;
        break;
      }
      for (uint8_t code : keys::TypedCodes(event.text.text)) Queue({InputEvent::Kind::Key, code});
      break;
    case SDL_MOUSEMOTION:
      HandleMotion(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                           : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                     : 0;
      if (bit == 0) break;
      // The position is queued ahead of the button, so that the program sees the click where it
      // was made.
      HandleMotion(event.button.x, event.button.y);
      // One bit for each held button: with left held (1), pressing right gives 3, and letting go
      // of left then gives 2. A mask that stays the same queues nothing.
      const uint16_t held =
          event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      if (held != buttons_) {
        buttons_ = held;
        InputEvent e{InputEvent::Kind::MouseButtons};
        e.buttons = held;
        Queue(e);
      }
      break;
    }
    default:
      break;
  }
}

void WindowBackend::HandleKey(Machine& machine, const SDL_KeyboardEvent& key) {
  // The host may send no text for the earlier press; a flag left over from it would swallow the
  // next real character.
  drop_text_ = false;
  // Holding a key down repeats it. The window's own keys act on the first press alone, or
  // fullscreen would flicker and files pile up; they return early, so the program never gets them.
  // Other keys do repeat into the queue.
  const bool first = key.repeat == 0;
  if ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
      (key.keysym.mod & KMOD_ALT) != 0) {
    if (first) ToggleFullscreen();
    return;
  }
  if (key.keysym.sym == SDLK_PRINTSCREEN) {
    if (first) WriteScreenshot(machine);
    return;
  }
  if (key.keysym.sym == SDLK_F12) {
    if (first) WriteReplay();
    return;
  }
  if (ReplacesText(key.keysym)) drop_text_ = true;
  for (uint8_t code : KeyCodes(key.keysym)) Queue({InputEvent::Kind::Key, code});
}

void WindowBackend::HandleMotion(int wx, int wy) {
  if (window_ == nullptr) return;
  const host::ScreenPoint p = host::ToScreen(WindowPicture(), wx, wy);
  // In an enlarged window several positions fall on one screen pixel, and only a change of pixel
  // is queued. This also drops the motion event that follows a warp by FollowDriver, when it maps
  // back to the same pixel.
  if (p.x == queued_x_ && p.y == queued_y_) return;
  queued_x_ = p.x;
  queued_y_ = p.y;
  InputEvent e{InputEvent::Kind::MouseMove};
  e.x = p.x;
  e.y = p.y;
  Queue(e);
}

void WindowBackend::Queue(const InputEvent& event) {
  queue_.push_back({event, host::HostNow()});
}

void WindowBackend::PostQueued(Machine& machine) {
  // Returns before the time is noted, so a yield with nothing to post does not hold back input
  // that arrives later at the same emulated moment.
  if (queue_.empty()) return;
  last_post_ns_ = machine.clock.Now();
  for (const Queued& q : queue_) {
    machine.Post(q.event);
    recorder_.Input(last_post_ns_, q.event);
    // Noted so that FollowDriver does not take this move for one the program made.
    if (q.event.kind == InputEvent::Kind::MouseMove) {
      posted_x_ = q.event.x;
      posted_y_ = q.event.y;
    }
    // Keeps the oldest arrival, as latency is measured from the input that has waited longest; -1
    // means none is waiting.
    if (unshown_since_ns_ < 0 || q.host_ns < unshown_since_ns_) unshown_since_ns_ = q.host_ns;
  }
  queue_.clear();
}

// The program moved the driver's pointer (function 4, a reset, a new range): the host pointer
// follows while the window has the focus.
void WindowBackend::FollowDriver(Machine& machine) {
  const int x = machine.mouse.X(), y = machine.mouse.Y();
  if (x == posted_x_ && y == posted_y_) return;
  // Both pairs take the new position: `posted_` so that the next yield sees no change, `queued_`
  // so that the warp's own motion event is ignored.
  posted_x_ = queued_x_ = x;
  posted_y_ = queued_y_ = y;
  // These moves date from before the program placed the pointer. Keys and buttons stay queued.
  std::erase_if(queue_,
                [](const Queued& q) { return q.event.kind == InputEvent::Kind::MouseMove; });
  if (window_ == nullptr || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
  const host::ScreenPoint w = host::ToWindow(WindowPicture(), x, y);
  SDL_WarpMouseInWindow(window_, w.x, w.y);
}

void WindowBackend::PresentIfDue(Machine& machine, int64_t now) {
  if (window_ == nullptr || now < next_frame_ns_) return;
  // Keeps a steady beat but builds up no backlog. With a 16 ms interval and a frame due at 100 ms,
  // presenting at 101 sets the next to 116; presenting at 150 sets it to 150.
  next_frame_ns_ = std::max(next_frame_ns_ + frame_interval_ns_, now);
  // PictureChanged must stand first: it updates the `seen_` copies, and Present relies on
  // `seen_arrow_`. With `redraw_` first, the short circuit would skip it.
  if (PictureChanged(machine) || redraw_) {
    const int64_t start = host::HostNow();
    Present(machine);
    latency_.frames++;
    latency_.present_total_ns += host::HostNow() - start;
  }
  // Input that changed nothing on the screen is counted too, at the first frame time after it was
  // posted. All input waiting together makes one sample.
  if (unshown_since_ns_ >= 0) {
    const int64_t took = host::HostNow() - unshown_since_ns_;
    latency_.count++;
    latency_.total_ns += took;
    latency_.max_ns = std::max(latency_.max_ns, took);
    unshown_since_ns_ = -1;
  }
}

// Compares and remembers in one step, so a second call on the same screen gives false. Only the
// mode in use is compared, and a switch of mode counts as a change in itself.
bool WindowBackend::PictureChanged(const Machine& machine) {
  bool changed = false;
  const bool graphics = machine.graph.IsOpen();
  if (graphics != seen_graphics_) {
    seen_graphics_ = graphics;
    changed = true;
  }
  if (graphics) {
    const Video& v = machine.video;
    if (v.pixels != seen_pixels_ || v.palette != seen_palette_ || v.dac != seen_dac_) {
      seen_pixels_ = v.pixels;
      seen_palette_ = v.palette;
      seen_dac_ = v.dac;
      changed = true;
    }
  } else {
    const Console& c = machine.console;
    const bool same_cells =
        std::equal(c.TextScreen().begin(), c.TextScreen().end(), seen_text_.begin(),
                   [](const auto& a, const auto& b) { return a.ch == b.ch && a.attr == b.attr; });
    if (!same_cells || c.CursorColumn() != seen_cursor_column_ ||
        c.CursorRow() != seen_cursor_row_) {
      seen_text_ = c.TextScreen();
      seen_cursor_column_ = c.CursorColumn();
      seen_cursor_row_ = c.CursorRow();
      changed = true;
    }
  }
  const bool arrow = graphics && machine.mouse.CursorShown();
  // The position matters only while the arrow is shown; moving a hidden pointer draws no frame.
  if (arrow != seen_arrow_ ||
      (arrow && (machine.mouse.X() != seen_arrow_x_ || machine.mouse.Y() != seen_arrow_y_))) {
    seen_arrow_ = arrow;
    seen_arrow_x_ = machine.mouse.X();
    seen_arrow_y_ = machine.mouse.Y();
    changed = true;
  }
  return changed;
}

void WindowBackend::Present(const Machine& machine) {
  redraw_ = false;
  const Frame frame = ComposeFrame(machine);
  if (frame.width <= 0 || frame.height <= 0) return;
  if (texture_ == nullptr || texture_w_ != frame.width || texture_h_ != frame.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    // `texture_` is null here, so the next Present tries to make it again.
    if (texture_ == nullptr) return;
    texture_w_ = frame.width;
    texture_h_ = frame.height;
  }
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const Rgb8 c = frame.colours[i];
    // Opaque ARGB: red 255 with no green or blue gives 0xFFFF0000.
    colours[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  }
  argb_.resize(frame.index.size());
  for (size_t i = 0; i < frame.index.size(); ++i) argb_[i] = colours[frame.index[i] & 15];
  // The mouse position is in graphics-screen pixels, so the arrow is drawn only on a frame of that
  // height.
  if (seen_arrow_ && frame.height == kScreenHeight) {
    host::DrawArrow(argb_, frame.width, frame.height, machine.mouse.X(), machine.mouse.Y());
  }
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), frame.width * 4);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // Measured in the renderer's output pixels, which can differ from the window units of
  // WindowPicture on a high-density display.
  const host::Rect r = host::PictureRect(out_w, out_h);
  const SDL_Rect target{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Blackens what the picture does not cover, so no remains of an earlier frame show at the edges.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

// In window units, the ones SDL uses for mouse events and warps.
host::Rect WindowBackend::WindowPicture() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return host::PictureRect(w, h);
}

void WindowBackend::ToggleFullscreen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

void WindowBackend::WriteScreenshot(const Machine& machine) {
  const auto file = host::NextNumberedFile(".", name_, ".png");
  // The replay mentions a screenshot only when its file was really written.
  if (WritePng(ComposeFrame(machine), file)) {
    recorder_.Screenshot(machine.clock.Now(), file.filename().string());
  }
}

void WindowBackend::WriteReplay() {
  const auto file = host::NextNumberedFile(".", name_ + "-replay", ".txt");
  std::ofstream(file, std::ios::binary) << recorder_.Script();
}

}  // namespace pc::window
