// Runs the game headless on a script and keeps what the tests look at: the exit code, the console,
// the screen and the game's variables as they stood when it ended. A watch can look at the game at
// every yield of the run. Also: script pieces, picture fixtures and reference drawings.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hunt/state.h"
#include "platform/hosts/headless/session.h"
#include "platform/machine/dos.h"
#include "platform/parts/console.h"
#include "platform/parts/video.h"
#include "tests/helpers/pictures.h"
#include "tests/helpers/scratch_dir.h"

namespace hunt {
class Game;
}

namespace hunt_test {

using pc::testing::ScratchDir;
using pc::testing::WritePicture;

struct RunOptions {
  std::filesystem::path dir = SOURCE_DIR "/game";
  bool mouse = true;
  size_t heap_bytes = 400 * 1024;
  int64_t limit_ms = 600'000;
};

// Called at every yield with the game as it stands then.
using Watch = std::function<void(pc::YieldReason why, uint32_t ms, const hunt::GameState& state,
                                 pc::Machine& machine)>;

class HuntRun {
 public:
  explicit HuntRun(std::string_view script, RunOptions options = {}, Watch watch = {});

  int exit_code() const { return exit_code_; }
  bool limit_reached() const { return limit_reached_; }
  // The game's variables at the end; fails the test when the game never started.
  const hunt::GameState& state() const;
  const pc::Registers& mouse_registers() const { return mouse_registers_; }
  pc::Machine& machine() { return session_->machine(); }
  const std::string& transcript() const { return session_->machine().console.Transcript(); }
  uint8_t Pixel(int x, int y) const { return session_->machine().video.Pixel(x, y); }

 private:
  std::unique_ptr<pc::headless::Session> session_;
  const hunt::Game* game_ = nullptr;  // while the game runs
  hunt::GameState state_;
  bool ended_ = false;  // the game ran and its state was kept
  pc::Registers mouse_registers_;
  int exit_code_ = -1;
  bool limit_reached_ = false;
};

// Script pieces.
// At the start of the first menu pass's wait; the crosshair still stands at its entry place.
inline constexpr std::string_view kToMenu = "until delay 500\n";
// At the next menu pass's wait.
inline constexpr std::string_view kNextPass = "until delay 500\n";
// Keys put in, then on to the program's next look for a key that finds none.
std::string Press(std::string_view keys);
// From the start through 'n' in the first menu pass into a hunt, at its first look for a key,
// the first monster shown.
std::string ToHunt();
// The crosshair's corner moved to (x, y) by the mouse, a button held for one inner-loop cycle.
std::string MouseShot(int x, int y, int buttons);
// The crosshair's corner moved to (x, y) by the mouse, at the next look for a key.
std::string MouseTo(int x, int y);
inline constexpr std::string_view kClose = "close\n";

// Where the game went, told by the waits it began: the closing waits 5 s, the credits' mouse
// report 1 s, a hunt's intro 200 ms; the menu itself only ever waits 500 ms.
enum class Next { Menu, Hunt, Credits, Closing };
Next NextFrom(const std::vector<uint32_t>& delays);

// Where the monster stands when the script has run (the run is ended there).
struct Place {
  int16_t x = 0, y = 0;
};
Place MonsterAfter(const std::string& script, RunOptions options = {});

// Draws on a freshly opened display of a machine of its own, for pictures to compare with.
class Painter : public pc::Dos {
 public:
  using pc::Dos::ClearDevice;
  using pc::Dos::Dos;
  using pc::Dos::GetImage;
  using pc::Dos::ImageSize;
  using pc::Dos::OutText;
  using pc::Dos::OutTextXY;
  using pc::Dos::SetColor;
  using pc::Dos::SetTextStyle;
};
using ScreenPixels = std::array<uint8_t, pc::kScreenWidth * pc::kScreenHeight>;
ScreenPixels Reference(const std::function<void(Painter&)>& draw);
// The block that GetImage takes of (x1, y1)-(x2, y2) after `draw`.
std::vector<uint8_t> ReferenceBlock(const std::function<void(Painter&)>& draw, int16_t x1,
                                    int16_t y1, int16_t x2, int16_t y2);

// Pixels of the rectangle (inclusive) that differ between the run's screen and `expected`.
int DifferingPixels(const HuntRun& run, const ScreenPixels& expected, int x1, int y1, int x2,
                    int y2);

}  // namespace hunt_test
