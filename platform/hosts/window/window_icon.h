// The program's icon, made from the title art by artgen icon-source at build time: kIconSize
// squared pixels of 8-bit R, G, B, A.
#pragma once

#include <cstdint>

namespace pc::window {

extern const int kIconSize;
extern const uint8_t kIconRgba[];

}  // namespace pc::window
