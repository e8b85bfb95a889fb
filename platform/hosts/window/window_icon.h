// The programs' icons, made by artgen icon-source at build time: the game's from its title art,
// the practice's from its logo, each kIconSize squared pixels of 8-bit R, G, B, A.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc::window {

extern const int kIconSize;
extern const uint8_t kHuntIconRgba[];
extern const uint8_t kAimIconRgba[];

struct Icon {
  int size = 0;
  const uint8_t* rgba = nullptr;
};

// aim's icon for aim, the game's for any other program.
inline Icon IconOf(std::string_view program) {
  return {kIconSize, program == "aim" ? kAimIconRgba : kHuntIconRgba};
}

}  // namespace pc::window
