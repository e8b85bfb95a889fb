#include "platform/hosts/window/window_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/graph/graph.h"
#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/mouse_arrow.h"
#include "platform/hosts/common/numbered_file.h"
#include "platform/hosts/window/keymap.h"
#include "platform/hosts/window/window_icon.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/clock.h"
#include "platform/parts/keys.h"
#include "platform/parts/mouse.h"
#include "platform/parts/video.h"
#include "platform/support/atomic_file.h"

namespace pc::window {
namespace {

// The machine may run this far ahead of the host before the host sleeps, while the picture
// changes: a polling loop that draws wakes the host once in this time.
constexpr int64_t kSlackNs = 8'000'000;
// The same while the picture stands still: a program that only waits for a key wakes the host
// twenty times a second, and input still ends the sleep at once.
constexpr int64_t kIdleSlackNs = 50'000'000;
// Events are read at most this often while the program runs without sleeping; a sleep wakes at
// once on an event.
constexpr int64_t kPumpIntervalNs = 4'000'000;
// The host clock is read at a yield once the emulated clock has gone on by this much.
constexpr int64_t kReadStepNs = 1'000'000;
// What a paused window waits for an event before it looks again.
constexpr int64_t kPausedWaitNs = 250'000'000;
// The arrow's height in rows, for the rows it covers.
constexpr int kArrowRows = 16;

// SDL's offscreen and dummy drivers have no way to wait for an event: SDL would poll them every
// millisecond, so the host sleeps instead. Nothing shows either, so no GPU emulation is worth it.
bool ShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr &&
         (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

// GL drawn by the CPU (Mesa's llvmpipe, as on Xvfb or a machine without a GPU driver) costs four
// times what SDL's own software renderer does for one scaled picture.
bool DrawnByTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2") return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* text = get != nullptr ? get(kGlRenderer) : nullptr;
  if (text == nullptr) return false;
  const std::string_view gl = reinterpret_cast<const char*>(text);
  return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos ||
         gl.find("Software Rasterizer") != gl.npos;
}

uint32_t Argb(Rgb6 c) {
  const auto eight = [](uint8_t v) { return uint32_t{static_cast<uint8_t>((v & 63) * 255 / 63)}; };
  return 0xFF000000u | eight(c.r) << 16 | eight(c.g) << 8 | eight(c.b);
}

}  // namespace

WindowBackend::WindowBackend(WindowSettings settings, bool video, std::string no_video_reason,
                             TimeOfDay start)
    : settings_(std::move(settings)),
      video_(video),
      no_video_reason_(std::move(no_video_reason)),
      pacer_(host::HostNow()),
      audio_(settings_.program),
      recorder_(start, settings_.program, "window") {
  states_.muted = settings_.mute;
  audio_.SetVolume(settings_.volume);
  audio_.SetSilent(states_.muted);
}

WindowBackend::~WindowBackend() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool WindowBackend::OpenDisplay(Machine&) {
  if (window_ != nullptr) return true;
  const char* program = settings_.program.c_str();
  if (!video_) {
    std::fprintf(stderr,
                 "%s: no display was found (%s), so the graphics mode cannot be opened; pcrun "
                 "runs the programs without one\n",
                 program, no_video_reason_.c_str());
    return false;
  }
  int scale = settings_.scale;
  if (scale == 0) {
    SDL_Rect usable;
    const bool twice_fits = SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
                            usable.w >= 2 * kScreenWidth && usable.h >= 2 * kScreenHeight;
    scale = twice_fits ? 2 : 1;
  }
  // Where nothing shows, the software renderer draws into the driver's own memory: no GL behind it.
  if (ShowsNothing()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 flags = SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(host::WindowTitle(settings_.program, states_).c_str(),
                             SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                             kScreenHeight * scale, flags);
  if (window_ != nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, ShowsNothing() ? SDL_RENDERER_SOFTWARE : 0);
    // A renderer the player chose with SDL_RENDER_DRIVER stays.
    if (renderer_ != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
        DrawnByTheCpu(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = nullptr;
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    std::fprintf(stderr,
                 "%s: the window could not be made (SDL: %s); the program goes on without "
                 "a display\n",
                 program, SDL_GetError());
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    video_ = false;
    no_video_reason_ = "no window could be made";
    return false;
  }
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(kIconRgba), kIconSize, kIconSize,
                                             32, kIconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    frame_interval_ns_ = 1'000'000'000 / mode.refresh_rate;
  }
  latency_.frame_interval_ns = frame_interval_ns_;
  if (settings_.fullscreen) ToggleFullscreen();
  redraw_ = true;
  return true;
}

void WindowBackend::ToneChanged(int64_t at_ns, uint16_t hz) {
  // Running unpaced, the emulated time is no guide to the host's: the change is followed at once,
  // silently.
  audio_.Schedule(states_.fast ? host::HostNow() : pacer_.HostTimeOf(at_ns), hz);
}

void WindowBackend::Yield(Machine& machine, YieldReason why, uint32_t ms) {
  if (!begun_) {
    begun_ = true;
    recorder_.Begin(machine.clock.Now());
  }
  const int64_t emulated = machine.clock.Now();
  // A polling loop yields some fifty thousand times a second, and each read of the host clock
  // costs: it is read once the emulated clock has gone on by kReadStepNs, and after the host did
  // something that takes time. In between, the time last read gives a lead no less than the true
  // one, so no sleep comes late; pumping and frames wait at most for one such step of the machine.
  int64_t now =
      emulated - read_emulated_ns_ >= kReadStepNs ? ReadHostClock(emulated) : read_host_ns_;
  if (now >= next_pump_ns_) {
    Pump(machine);
    now = ReadHostClock(emulated);
    next_pump_ns_ = now + kPumpIntervalNs;
  }
  EndIfClosed();
  if (states_.paused) {
    HoldWhilePaused(machine);
    now = ReadHostClock(emulated);
  }
  if (rebase_) {
    rebase_ = false;
    pacer_.Rebase(emulated, now);
  }
  if (PresentIfDue(machine, now)) now = ReadHostClock(emulated);
  if (why == YieldReason::DelayBegins) delay_end_ns_ = emulated + int64_t{ms} * 1'000'000;
  const bool delaying = why == YieldReason::DelayBegins || why == YieldReason::Delaying;
  const bool takes_input = why != YieldReason::Tick;
  // A Delay runs to its end unpaced and the host sleeps there, once for the whole wait: nothing
  // can change the picture meanwhile, and the input that comes is the program's after the wait.
  if (!states_.fast && !(delaying && emulated < delay_end_ns_)) {
    const bool delay_ends = why == YieldReason::Delaying;
    const int64_t slack = delay_ends ? 0 : drawn_since_sleep_ ? kSlackNs : kIdleSlackNs;
    if (pacer_.Lead(emulated, now) > slack) {
      SleepOffLead(machine, takes_input && !delay_ends);
    }
  }
  EndIfClosed();
  // Input goes in at yields where the machine takes it, never twice on one emulated moment, so a
  // replay that posts it at the first yield at or after that moment hands it over at the same one.
  if (takes_input) {
    FollowDriver(machine);
    if (machine.clock.Now() > last_post_ns_) PostQueued(machine);
  }
}

// Closing the window ends the program at once from any wait; a clean-up that waits while the
// program is already ending runs on unpaced instead.
void WindowBackend::EndIfClosed() const {
  if (closing_) EndProgramFromHost(0);
}

// The emulated clock stands still: the program gets no turn until the pause ends. The window
// still answers: it redraws, takes the host's keys and can be closed.
void WindowBackend::HoldWhilePaused(Machine& machine) {
  while (states_.paused && !closing_) {
    PresentIfDue(machine, host::HostNow());
    WaitForEvent(machine, redraw_ ? frame_interval_ns_ : kPausedWaitNs);
  }
  rebase_ = true;
  EndIfClosed();
}

// Sleeps until the host has caught up, presenting the last changes when their frame falls due.
// At a yield that takes input, input arriving meanwhile ends the sleep, so that the program gets
// it at once.
void WindowBackend::SleepOffLead(Machine& machine, bool wake_on_input) {
  for (;;) {
    const int64_t now = host::HostNow();
    const int64_t lead = pacer_.Lead(machine.clock.Now(), now);
    if (lead <= 0 || (wake_on_input && !queue_.empty()) || closing_ || states_.paused ||
        states_.fast) {
      break;
    }
    PresentIfDue(machine, now);
    const bool unshown = window_ != nullptr && (redraw_ || PictureChanged(machine));
    WaitForEvent(machine, unshown ? std::min(lead, next_frame_ns_ - now) : lead);
  }
  drawn_since_sleep_ = false;
  next_pump_ns_ = ReadHostClock(machine.clock.Now()) + kPumpIntervalNs;
}

int64_t WindowBackend::ReadHostClock(int64_t emulated) {
  read_host_ns_ = host::HostNow();
  read_emulated_ns_ = emulated;
  return read_host_ns_;
}

// Waits up to `ns` for a host event and handles what came.
void WindowBackend::WaitForEvent(Machine& machine, int64_t ns) {
  ns = std::max<int64_t>(ns, 0);
  SDL_Event event;
  if (video_ && !ShowsNothing() && ns >= 500'000) {
    // Whole milliseconds, rounded up: waking a little late costs nothing, waking twice does.
    if (SDL_WaitEventTimeout(&event, static_cast<int>((ns + 999'999) / 1'000'000)) == 1) {
      Handle(machine, event);
      Pump(machine);
    }
    return;
  }
  std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<int64_t>(ns, 100'000)));
  Pump(machine);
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
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && states_.fast) {
        SetStates({states_.paused, false, states_.muted});
      }
      redraw_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(machine, event.key);
      break;
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_F9 && states_.fast) {
        SetStates({states_.paused, false, states_.muted});
      }
      break;
    case SDL_TEXTINPUT:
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
      HandleMotion(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        clicks_.Press(bit);
      } else {
        clicks_.Release(bit);
      }
      break;
    }
    default:
      break;
  }
}

void WindowBackend::HandleKey(Machine& machine, const SDL_KeyboardEvent& key) {
  drop_text_ = false;
  const bool first = key.repeat == 0;
  const SDL_Keycode sym = key.keysym.sym;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0) {
    if (first) ToggleFullscreen();
    return;
  }
  switch (sym) {
    case SDLK_PRINTSCREEN:
      if (first) WriteScreenshot(machine);
      return;
    case SDLK_F12:
      if (first) WriteReplay();
      return;
    case SDLK_F8:
    case SDLK_PAUSE:
      if (first) SetStates({!states_.paused, states_.fast, states_.muted});
      return;
    case SDLK_F9:
      if (first) SetStates({states_.paused, true, states_.muted});
      return;
    case SDLK_F10:
      if (first) SetStates({states_.paused, states_.fast, !states_.muted});
      return;
    default:
      break;
  }
  if (ReplacesText(key.keysym)) drop_text_ = true;
  for (uint8_t code : KeyCodes(key.keysym)) Queue({InputEvent::Kind::Key, code});
}

void WindowBackend::SetStates(host::HostStates states) {
  if ((states_.paused && !states.paused) || (states_.fast && !states.fast)) rebase_ = true;
  states_ = states;
  audio_.SetSilent(states_.muted || states_.paused || states_.fast);
  if (window_ != nullptr) {
    SDL_SetWindowTitle(window_, host::WindowTitle(settings_.program, states_).c_str());
  }
}

void WindowBackend::HandleMotion(int wx, int wy) {
  if (window_ == nullptr) return;
  const host::ScreenPoint p = host::ToScreen(WindowPicture(), wx, wy);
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

// The queued keys and moves, then the buttons as the click latch lets them go.
void WindowBackend::PostQueued(Machine& machine) {
  const int64_t now = machine.clock.Now();
  const auto post = [&](const InputEvent& event, int64_t host_ns) {
    machine.Post(event);
    recorder_.Input(now, event);
    last_post_ns_ = now;
    if (unshown_since_ns_ < 0 || host_ns < unshown_since_ns_) unshown_since_ns_ = host_ns;
  };
  for (const Queued& q : queue_) post(q.event, q.host_ns);
  queue_.clear();
  if (const auto buttons = clicks_.Next(machine.mouse.Reads())) {
    InputEvent e{InputEvent::Kind::MouseButtons};
    e.buttons = *buttons;
    post(e, host::HostNow());
  }
}

// The program set the driver's position (function 4): the host pointer follows while it is over
// the window. The driver keeping its position inside its ranges never moves the host pointer, so
// the pointer can always leave the window.
void WindowBackend::FollowDriver(Machine& machine) {
  if (machine.mouse.Placements() == seen_placements_) return;
  seen_placements_ = machine.mouse.Placements();
  const int x = machine.mouse.X(), y = machine.mouse.Y();
  queued_x_ = x;
  queued_y_ = y;
  std::erase_if(queue_,
                [](const Queued& q) { return q.event.kind == InputEvent::Kind::MouseMove; });
  if (window_ == nullptr || SDL_GetMouseFocus() != window_) return;
  const host::ScreenPoint w = host::ToWindow(WindowPicture(), x, y);
  SDL_WarpMouseInWindow(window_, w.x, w.y);
}

// Presents the picture when a frame is due and something changed; true when it did.
bool WindowBackend::PresentIfDue(Machine& machine, int64_t now) {
  if (window_ == nullptr || now < next_frame_ns_) return false;
  next_frame_ns_ = std::max(next_frame_ns_ + frame_interval_ns_, now);
  const bool present = PictureChanged(machine) || redraw_;
  if (present) {
    const int64_t start = host::HostNow();
    Present(machine);
    drawn_since_sleep_ = true;
    latency_.frames++;
    latency_.present_total_ns += host::HostNow() - start;
  }
  if (unshown_since_ns_ >= 0) {
    const int64_t took = host::HostNow() - unshown_since_ns_;
    latency_.count++;
    latency_.total_ns += took;
    latency_.max_ns = std::max(latency_.max_ns, took);
    unshown_since_ns_ = -1;
  }
  return present;
}

// Compares the machine's screen with what was last taken for presenting and takes what changed,
// noting its rows; true while something taken is not yet presented.
bool WindowBackend::PictureChanged(const Machine& machine) {
  const auto mark = [&](int first, int last) {
    dirty_first_ = std::min(dirty_first_, std::max(first, 0));
    dirty_last_ = std::max(dirty_last_, std::min(last, kScreenHeight - 1));
  };
  const bool graphics = machine.graph.IsOpen();
  if (graphics != seen_graphics_) {
    seen_graphics_ = graphics;
    dirty_all_ = true;
  }
  if (graphics) {
    const Video& v = machine.video;
    std::array<Rgb6, 16> colours;
    for (uint8_t c = 0; c < 16; ++c) colours[c] = v.Shown(c);
    if (colours != seen_colours_) {
      seen_colours_ = colours;
      dirty_all_ = true;
    }
    // Video memory not opened for writing since the last look holds what was taken then.
    if (v.pixels.Openings() != seen_openings_ || dirty_all_) {
      seen_openings_ = v.pixels.Openings();
      for (int y = 0; y < kScreenHeight; ++y) {
        const size_t at = static_cast<size_t>(y) * kScreenWidth;
        if (std::memcmp(v.pixels.data() + at, &seen_pixels_[at], kScreenWidth) == 0) continue;
        std::memcpy(&seen_pixels_[at], v.pixels.data() + at, kScreenWidth);
        mark(y, y);
      }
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
      dirty_all_ = true;
    }
  }
  const bool arrow = graphics && machine.mouse.CursorShown();
  if (arrow != seen_arrow_ ||
      (arrow && (machine.mouse.X() != seen_arrow_x_ || machine.mouse.Y() != seen_arrow_y_))) {
    if (seen_arrow_) mark(seen_arrow_y_, seen_arrow_y_ + kArrowRows - 1);
    seen_arrow_ = arrow;
    seen_arrow_x_ = machine.mouse.X();
    seen_arrow_y_ = machine.mouse.Y();
    if (arrow) mark(seen_arrow_y_, seen_arrow_y_ + kArrowRows - 1);
  }
  return dirty_all_ || dirty_first_ <= dirty_last_;
}

// Converts the rows that changed, uploads them alone, and presents the picture scaled.
void WindowBackend::Present(const Machine& machine) {
  redraw_ = false;
  int width = kScreenWidth, height = kScreenHeight;
  if (!seen_graphics_) {
    const ScreenPicture frame = ComposeScreenPicture(machine);
    width = frame.width;
    height = frame.height;
    argb_.resize(frame.index.size());
    std::array<uint32_t, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
      const Rgb8 c = frame.colours[i];
      colours[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    for (size_t i = 0; i < frame.index.size(); ++i) argb_[i] = colours[frame.index[i] & 15];
    dirty_all_ = true;
  }
  if (texture_ == nullptr || texture_w_ != width || texture_h_ != height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) return;
    texture_w_ = width;
    texture_h_ = height;
    texture_smooth_ = false;
    dirty_all_ = true;
  }
  int first = dirty_all_ ? 0 : dirty_first_;
  int last = dirty_all_ ? height - 1 : dirty_last_;
  if (seen_graphics_) {
    argb_.resize(static_cast<size_t>(width) * height);
    if (seen_arrow_) {
      first = std::min(first, std::max(seen_arrow_y_, 0));
      last = std::max(last, std::min(seen_arrow_y_ + kArrowRows - 1, height - 1));
    }
    std::array<uint32_t, 16> colours{};
    for (size_t c = 0; c < colours.size(); ++c) {
      colours[c] = Argb(seen_colours_[c]);
    }
    for (size_t i = static_cast<size_t>(first) * width; i < static_cast<size_t>(last + 1) * width;
         ++i) {
      argb_[i] = colours[seen_pixels_[i] & 15];
    }
    if (seen_arrow_) host::DrawArrow(argb_, width, height, seen_arrow_x_, seen_arrow_y_);
  }
  dirty_all_ = false;
  dirty_first_ = kScreenHeight;
  dirty_last_ = -1;
  if (first <= last) {
    const SDL_Rect rows{0, first, width, last - first + 1};
    SDL_UpdateTexture(texture_, &rows, argb_.data() + static_cast<size_t>(first) * width,
                      width * 4);
  }
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const host::Rect r = host::PictureRect(out_w, out_h);
  // Below the screen's own size a plain pick of pixels would drop whole rows and text with them.
  const bool smooth = r.w < width || r.h < height;
  if (smooth != texture_smooth_) {
    SDL_SetTextureScaleMode(texture_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    texture_smooth_ = smooth;
  }
  const SDL_Rect target{r.x, r.y, r.w, r.h};
  if (r.w != out_w || r.h != out_h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

host::Rect WindowBackend::WindowPicture() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return host::PictureRect(w, h);
}

// Full screen is the window manager's to give. Without one (a bare X server) nothing would move the
// window, so it is made borderless and laid over the whole display by hand.
void WindowBackend::ToggleFullscreen() {
  if (window_ == nullptr) return;
  redraw_ = true;
  if (covering_) {
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool managed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                       (top | left | bottom | right) != 0;
  SDL_Rect display;
  if (full || managed || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  covering_ = true;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

void WindowBackend::WriteScreenshot(const Machine& machine) {
  const auto file = host::NextNumberedFile(settings_.out_dir, settings_.program, ".png");
  std::string error;
  if (!WritePng(ComposeScreenPicture(machine), file, &error)) {
    std::fprintf(stderr, "%s: the screenshot %s could not be written: %s\n",
                 settings_.program.c_str(), file.c_str(), error.c_str());
    return;
  }
  recorder_.Screenshot(machine.clock.Now(), file.filename().string());
}

void WindowBackend::WriteReplay() {
  const auto file =
      host::NextNumberedFile(settings_.out_dir, settings_.program + "-replay", ".txt");
  std::string error;
  if (!WriteWholeFile(file, recorder_.Script(), &error)) {
    std::fprintf(stderr, "%s: the replay record %s could not be written: %s\n",
                 settings_.program.c_str(), file.c_str(), error.c_str());
  }
}

}  // namespace pc::window
