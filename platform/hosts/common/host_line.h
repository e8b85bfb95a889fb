// A line of the host's own words over the foot of the presented picture (never into video memory),
// white on a black band, for what the player must see in full screen too: the gamepad's number
// entry.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pc::host {

inline constexpr int kHostLineRows = 20;

// Draws `text` (ASCII; cut at the picture's width) centred on a black band over the last
// kHostLineRows rows of a picture of 0xAARRGGBB pixels.
void DrawHostLine(std::span<uint32_t> pixels, int width, int height, std::string_view text);

}  // namespace pc::host
