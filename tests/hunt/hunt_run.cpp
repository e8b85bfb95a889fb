#include "tests/hunt/hunt_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>

#include "hunt/game_program.h"
#include "hunt/startup.h"
#include "platform/frame.h"

namespace hunt_test {
namespace {

pc::headless::Script Parse(std::string_view text) {
  std::string error;
  std::optional<pc::headless::Script> script = pc::headless::ParseScript(text, error);
  if (!script) {
    ADD_FAILURE() << "bad script: " << error;
    return {};
  }
  return *script;
}

const std::array<pc::Rgb8, 16> kStandardRgb = pc::DefaultColours();

void PutField(std::vector<uint8_t>& b, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = (value >> (8 * i)) & 0xFF;
}

}  // namespace

// The session plays the script; the host lets the watch look at the game before each of its turns.
class HuntRun::Host final : public pc::Backend {
 public:
  Host(const RunOptions& options, pc::headless::Script script, Watch watch)
      : session_(SessionOptions(options), script),
        watch_(std::move(watch)),
        machine_(MachineConfigFor(options, script), *this) {}

  void Yield(pc::Machine& m, pc::Pause why, uint32_t ms) override {
    if (watch_ && game != nullptr) watch_(why, ms, game->state(), m);
    session_.Yield(m, why, ms);
  }
  bool OpenDisplay(pc::Machine& m) override { return session_.OpenDisplay(m); }
  void ToneChanged(int64_t, uint16_t) override {}

  pc::Machine& machine() { return machine_; }
  bool LimitReached() const { return session_.LimitReached(); }

  const hunt::Game* game = nullptr;

 private:
  static pc::headless::Options SessionOptions(const RunOptions& options) {
    pc::headless::Options o;
    o.limit_ms = options.limit_ms;
    return o;
  }
  static pc::MachineConfig MachineConfigFor(const RunOptions& options,
                                            const pc::headless::Script& script) {
    pc::MachineConfig config;
    config.program_name = "hunt";
    config.dir = options.dir;
    config.mouse_present = options.mouse;
    config.heap_bytes = options.heap_bytes;
    config.record_tones = true;
    if (script.clock) config.start_time = *script.clock;
    return config;
  }

  pc::headless::Session session_;
  Watch watch_;
  pc::Machine machine_;
};

HuntRun::HuntRun(std::string_view script, RunOptions options, Watch watch)
    : host_(std::make_unique<Host>(options, Parse(script), std::move(watch))),
      machine_(&host_->machine()) {
  exit_code_ = machine_->Run([this](pc::Machine& m) {
    hunt::Game game(m);
    host_->game = &game;
    try {
      game.Run();
    } catch (const pc::ProgramExit&) {
      host_->game = nullptr;
      state_ = game.state();
      ended_ = true;
      mouse_registers_ = game.mouse_registers();
      throw;
    }
  });
  limit_reached_ = host_->LimitReached();
}

HuntRun::~HuntRun() = default;

const hunt::GameState& HuntRun::state() const {
  if (!ended_) ADD_FAILURE() << "the game did not run";
  return state_;
}

std::string Press(std::string_view keys) {
  return "key " + std::string(keys) + "\nuntil keywait\n";
}

std::string ToHunt() {
  return std::string(kToMenu) + Press("n");
}

std::string MouseShot(int x, int y, int buttons) {
  return "mouse " + std::to_string(x + 8) + " " + std::to_string(y + 8) + "\nbuttons " +
         std::to_string(buttons) + "\nuntil keywait\nbuttons 0\nuntil keywait\n";
}

std::string MouseTo(int x, int y) {
  return "mouse " + std::to_string(x + 8) + " " + std::to_string(y + 8) + "\nuntil keywait\n";
}

Next NextFrom(const std::vector<uint32_t>& delays) {
  auto waited = [&](uint32_t ms) {
    return std::find(delays.begin(), delays.end(), ms) != delays.end();
  };
  if (waited(5000)) return Next::Closing;
  if (waited(1000)) return Next::Credits;
  if (waited(200)) return Next::Hunt;
  return Next::Menu;
}

Place MonsterAfter(const std::string& script, RunOptions options) {
  HuntRun run(script + std::string(kClose), std::move(options));
  EXPECT_EQ(run.state().TargetVisible, 1) << "no monster stands";
  return {run.state().TargetX, run.state().TargetY};
}

std::filesystem::path ScratchDir(const std::vector<std::string>& game_pictures) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const auto dir = std::filesystem::temp_directory_path() / "hunt_game" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const std::string& picture : game_pictures) {
    std::filesystem::copy_file(std::filesystem::path(SOURCE_DIR "/game") / picture, dir / picture);
  }
  return dir;
}

void WritePicture(const std::filesystem::path& file, int width, int height, uint8_t colour) {
  const auto row = static_cast<size_t>(((width + 1) / 2 + 3) / 4 * 4);
  std::vector<uint8_t> b(118 + row * static_cast<size_t>(height), 0);
  PutField(b, 0, 0x4D42, 2);
  PutField(b, 2, static_cast<uint32_t>(b.size()), 4);
  PutField(b, 10, 118, 4);
  PutField(b, 14, 40, 4);
  PutField(b, 18, static_cast<uint32_t>(width), 4);
  PutField(b, 22, static_cast<uint32_t>(height), 4);
  PutField(b, 26, 1, 2);
  PutField(b, 28, 4, 2);
  for (size_t i = 0; i < 16; ++i) {
    b[54 + 4 * i] = kStandardRgb[i].b;
    b[55 + 4 * i] = kStandardRgb[i].g;
    b[56 + 4 * i] = kStandardRgb[i].r;
  }
  for (size_t i = 118; i < b.size(); ++i) b[i] = static_cast<uint8_t>(colour << 4 | colour);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

namespace {

// Runs `draw` on a machine of its own with the display open; gives the machine's screen and the
// block that GetImage takes of the rectangle, when one is asked for.
ScreenPixels Paint(const std::function<void(Painter&)>& draw,
                   const std::array<int16_t, 4>* rect = nullptr,
                   std::vector<uint8_t>* block = nullptr) {
  pc::headless::Session session(pc::headless::Options{}, pc::headless::Script{});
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
