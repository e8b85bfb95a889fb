// A machine for the module tests: a backend that never waits, can refuse the display, and keeps a
// copy of the screen at the start of every Delay; and a scratch directory for picture files.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hunt/startup.h"
#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/types.h"

namespace hunt_modules {

using Screen = std::array<uint8_t, pc::kScreenWidth * pc::kScreenHeight>;

class TestHost final : public pc::Backend {
 public:
  explicit TestHost(bool display) : display_(display) {}

  void Yield(pc::Machine& machine, pc::Pause why, uint32_t) override {
    if (why == pc::Pause::DelayBegins) screens_at_delay.push_back(machine.video.pixels);
  }
  bool OpenDisplay(pc::Machine&) override { return display_; }
  void ToneChanged(int64_t, uint16_t) override {}

  std::vector<Screen> screens_at_delay;

 private:
  bool display_;
};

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
      : dir_(ScratchDir()), host_(settings.display), machine_(Config(settings, dir_), host_) {}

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
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  pc::Machine& machine() { return machine_; }
  const Screen& screen() const { return machine_.video.pixels; }
  TestHost& host() { return host_; }

 private:
  static std::filesystem::path ScratchDir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    const auto dir = std::filesystem::temp_directory_path() / "hunt_modules" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }
  static pc::MachineConfig Config(const Settings& settings, const std::filesystem::path& dir) {
    pc::MachineConfig config;
    config.program_name = "hunt";
    config.dir = dir;
    config.mouse_present = settings.mouse;
    config.heap_bytes = settings.heap_bytes;
    return config;
  }

  std::filesystem::path dir_;
  TestHost host_;
  pc::Machine machine_;
};

}  // namespace hunt_modules
