// The game's pictures and the programs' icons, from the command line:
//   artgen [OUT_DIR [PREVIEW_DIR]]   the game's seven pictures as 4-bit bitmaps into OUT_DIR
//                                    ("game"), and with PREVIEW_DIR each as a PNG of its screen;
//   artgen icon SIZE FILE.png [hunt|aim|pcrun]   one icon as an RGBA PNG of SIZE x SIZE;
//   artgen icon-source SIZE FILE.cpp             the programs' two as a source the window
//                                                compiles in;
//   artgen icon-ico FILE.ico [hunt|aim|pcrun]    one as a Windows icon of the sizes Windows shows.
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

bool IsProgram(std::string_view name) {
  return name == "hunt" || name == "aim" || name == "pcrun";
}

}  // namespace

#include "tools/artgen/game_art.h"
#include "tools/artgen/icons.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "icon-ico") {
    const bool program_named = argc == 4 && IsProgram(argv[3]);
    if (argc != 3 && !program_named) {
      std::fprintf(stderr, "usage: artgen icon-ico FILE [hunt|aim|pcrun]\n");
      return 2;
    }
    return tools::MakeWindowsIcon(argv[2], program_named ? argv[3] : "hunt");
  }
  if (argc > 1 &&
      (std::string_view(argv[1]) == "icon" || std::string_view(argv[1]) == "icon-source")) {
    const bool icon = std::string_view(argv[1]) == "icon";
    const bool program_named = icon && argc == 5 && IsProgram(argv[4]);
    if (argc != 4 && !program_named) {
      std::fprintf(stderr, "usage: artgen %s SIZE FILE%s\n", argv[1],
                   icon ? " [hunt|aim|pcrun]" : "");
      return 2;
    }
    return tools::MakeIcon(argv[1], argv[2], argv[3], program_named ? argv[4] : "hunt");
  }
  const std::filesystem::path out_dir = argc > 1 ? argv[1] : "game";
  const std::filesystem::path preview_dir = argc > 2 ? argv[2] : "";
  return tools::MakeGamePictures(out_dir, preview_dir) ? 0 : 1;
}
