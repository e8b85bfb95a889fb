// A machine for the module tests, in a scratch directory for picture files: its backend never
// waits, can refuse the display, and keeps a copy of the screen at the start of every Delay.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hunt/startup.h"
#include "platform/hosts/headless/null_backend.h"
#include "platform/machine/machine.h"
#include "platform/machine/types.h"
#include "platform/parts/video.h"
#include "tests/helpers/scratch_dir.h"

namespace hunt_modules {

using Screen = std::array<uint8_t, pc::kScreenWidth * pc::kScreenHeight>;

// A machine whose current directory is a fresh scratch directory of the running test.
class TestMachine {
 public:
  struct Settings {
    bool display = true;
    bool mouse = true;
    size_t heap_bytes = 400 * 1024;
  };

  TestMachine() : TestMachine(Settings{}) {}
  explicit TestMachine(Settings settings)
      : dir_(pc::testing::ScratchDir()), machine_(Config(settings, dir_), backend_) {
    backend_.display = settings.display;
    backend_.on_yield = [this](pc::Machine& m, pc::YieldReason why, uint32_t) {
      if (why == pc::YieldReason::DelayBegins) screens_at_delay_.push_back(m.video.pixels);
    };
  }

  // Runs the program; gives its exit code.
  int Run(const std::function<void(pc::Machine&)>& program) { return machine_.Run(program); }
  // Runs the program after opening the graphics mode.
  int RunGraphics(const std::function<void(pc::Machine&)>& program) {
    return Run([&](pc::Machine& m) {
      hunt::Startup(m).StartGraphics();
      program(m);
    });
  }

  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    pc::testing::WriteFile(dir_ / name, {bytes.begin(), bytes.end()});
  }

  pc::Machine& machine() { return machine_; }
  Screen screen() const { return machine_.video.pixels; }
  // The screen at the start of every Delay.
  const std::vector<Screen>& screens_at_delay() const { return screens_at_delay_; }

 private:
  static pc::MachineConfig Config(const Settings& settings, const std::filesystem::path& dir) {
    pc::MachineConfig config;
    config.program_name = "hunt";
    config.dir = dir;
    config.mouse_present = settings.mouse;
    config.heap_bytes = settings.heap_bytes;
    return config;
  }

  std::filesystem::path dir_;
  pc::headless::NullBackend backend_;
  std::vector<Screen> screens_at_delay_;
  pc::Machine machine_;
};

}  // namespace hunt_modules
