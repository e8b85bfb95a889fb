// The game in a window. An installed game finds its pictures beside its own folder
// (<prefix>/bin/hunt reads <prefix>/share/zuvmeko/game); elsewhere, as in the build tree, they are
// read from the current directory.
#include <filesystem>

#include "hunt/game.h"
#include "platform/window/window.h"

int main() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path pictures = exe.parent_path().parent_path() / GAME_DATA_DIR;
  if (!error && std::filesystem::exists(pictures / "ZUVMEKO.bmp", error)) {
    return pc::window::RunInWindowFrom(pictures, "hunt", hunt::Main);
  }
  return pc::window::RunInWindow("hunt", hunt::Main);
}
