// The mouse driver's cursor: an arrow drawn over the presented picture (never into video memory),
// its tip at the driver's position.
#pragma once

#include <cstdint>
#include <span>

namespace pc::host {

// Draws the arrow into a picture of 0xAARRGGBB pixels, clipped to it.
void DrawArrow(std::span<uint32_t> pixels, int width, int height, int x, int y);

}  // namespace pc::host
