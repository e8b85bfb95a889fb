// window_fixture [play|delay|tones] [--fit] [--fullscreen] [--out DIR] [--figures]: the tests' own
// program in a window.
#include <iostream>
#include <string_view>

#include "platform/hosts/window/window.h"
#include "tests/helpers/fixture_program.h"

// The mode words and options may come in any order. When two modes are given the last one wins,
// and "play" needs no branch because it is the starting value; unknown words are passed over
// silently.
int main(int argc, char** argv) {
  window_fixture::Mode mode = window_fixture::Mode::Play;
  bool figures = false;
  pc::window::WindowSettings settings;
  settings.program = "window_fixture";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "delay") mode = window_fixture::Mode::Delay;
    if (arg == "tones") mode = window_fixture::Mode::Tones;
    if (arg == "--figures") figures = true;
    if (arg == "--fit") settings.choices.scaling = pc::host::Scaling::Fit;
    if (arg == "--fullscreen") settings.choices.fullscreen = true;
    // Taking the folder here steps past it, so a folder named "tones" does not change the mode. A
    // final --out with no folder after it is ignored.
    if (arg == "--out" && i + 1 < argc) settings.out_dir = argv[++i];
  }
  return pc::window::RunInWindow(
             settings, ".", [mode](pc::Machine& m) { window_fixture::Main(m, mode); }, std::nullopt,
             figures ? &std::cerr : nullptr)
      .exit_code;
}
