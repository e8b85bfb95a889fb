#include "tests/hunt/hunt_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "hunt/program.h"
#include "hunt/startup.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/video.h"
#include "tests/helpers/script.h"

namespace hunt_test {
namespace {

pc::headless::Options SessionOptions(const RunOptions& run) {
  pc::headless::Options options;
  options.machine.program_name = "hunt";
  options.machine.dir = run.dir;
  options.machine.mouse_present = run.mouse;
  options.machine.heap_bytes = run.heap_bytes;
  options.limit_ms = run.limit_ms;
  return options;
}

}  // namespace

// The session plays the script; the watch looks at the game before each of its turns.
HuntRun::HuntRun(std::string_view script, RunOptions options, Watch watch) {
  pc::headless::Options session_options = SessionOptions(options);
  // Without a watch the session's own stays unset, since calling an empty std::function would
  // throw.
  if (watch) {
    session_options.watch = [this, watch = std::move(watch)](pc::Machine& m, pc::YieldReason why,
                                                             uint32_t ms) {
      // Yields before the game is constructed or after it has exited have no state to show and are
      // passed over.
      if (game_ != nullptr) watch(why, ms, game_->state(), m);
    };
  }
  session_ = std::make_unique<pc::headless::Session>(std::move(session_options),
                                                     pc::testing::ParseOrFail(script));
  exit_code_ = session_->Run([this](pc::Machine& m) {
    hunt::Game game(m);
    // The game is local to this callback, so the pointer is good only until the callback is left.
    game_ = &game;
    try {
      game.Run();
    } catch (const pc::ProgramExit&) {
      // The pointer is cleared and the state copied before unwinding destroys the game; the
      // exception then goes on, so that the session still sees the exit.
      game_ = nullptr;
      state_ = game.state();
      ended_ = true;
      mouse_registers_ = game.mouse_registers();
      throw;
    }
  });
  limit_reached_ = session_->LimitReached();
}

const hunt::GameState& HuntRun::state() const {
  // ADD_FAILURE does not stop the test: the caller still gets a default state.
  if (!ended_) ADD_FAILURE() << "the game did not run";
  return state_;
}

std::string Press(std::string_view keys) {
  return "key " + std::string(keys) + "\nuntil keywait\n";
}

std::string ToHunt() {
  return std::string(kToMenu) + Press("n");
}

// The pointer is 8 right of and below the corner, so (100, 100) becomes "mouse 108 108". The
// release comes before the second wait, so the button is not still down in what follows.
std::string MouseShot(int x, int y, int buttons) {
  return "mouse " + std::to_string(x + 8) + " " + std::to_string(y + 8) + "\nbuttons " +
         std::to_string(buttons) + "\nuntil keywait\nbuttons 0\nuntil keywait\n";
}

std::string MouseTo(int x, int y) {
  return "mouse " + std::to_string(x + 8) + " " + std::to_string(y + 8) + "\nuntil keywait\n";
}

// Looks only at which waits occur, not at their order, and the first match wins: 500, 1000, 500,
// 5000 gives Closing although the credits were visited too.
Next NextFrom(const std::vector<uint32_t>& delays) {
  auto waited = [&](uint32_t ms) {
    return std::find(delays.begin(), delays.end(), ms) != delays.end();
  };
  if (waited(5000)) return Next::Closing;
  if (waited(1000)) return Next::Credits;
  if (waited(200)) return Next::Hunt;
  return Next::Menu;
}

// Each call is a complete run of its own. With no monster standing the test fails, but a place is
// still returned.
Place MonsterAfter(const std::string& script, RunOptions options) {
  HuntRun run(script + std::string(kClose), std::move(options));
  EXPECT_EQ(run.state().TargetVisible, 1) << "no monster stands";
  return {run.state().TargetX, run.state().TargetY};
}

namespace {

// Runs `draw` on a machine of its own with the display open; gives the machine's screen and the
// block that GetImage takes of the rectangle, when one is asked for.
ScreenPixels Paint(const std::function<void(Painter&)>& draw,
                   const std::array<int16_t, 4>* rect = nullptr,
                   std::vector<uint8_t>* block = nullptr) {
  pc::headless::Session session(pc::headless::Options{}, pc::script::Script{});
  session.Run([&](pc::Machine& m) {
    hunt::Startup(m).StartGraphics();
    Painter painter(m);
    draw(painter);
    if (rect != nullptr) {
      const auto& r = *rect;
      block->assign(painter.ImageSize(r[0], r[1], r[2], r[3]), 0);
      painter.GetImage(r[0], r[1], r[2], r[3], *block);
    }
  });
  return session.machine().video.pixels;
}

}  // namespace

ScreenPixels Reference(const std::function<void(Painter&)>& draw) {
  return Paint(draw);
}

std::vector<uint8_t> ReferenceBlock(const std::function<void(Painter&)>& draw, int16_t x1,
                                    int16_t y1, int16_t x2, int16_t y2) {
  const std::array<int16_t, 4> rect{x1, y1, x2, y2};
  std::vector<uint8_t> block;
  Paint(draw, &rect, &block);
  return block;
}

// The rectangle must lie on the screen, as `expected` is indexed row by row without a check.
// Corners in the wrong order compare nothing and give 0.
int DifferingPixels(const HuntRun& run, const ScreenPixels& expected, int x1, int y1, int x2,
                    int y2) {
  int differing = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (run.Pixel(x, y) != expected[static_cast<size_t>(y * pc::kScreenWidth + x)]) ++differing;
    }
  }
  return differing;
}

}  // namespace hunt_test
