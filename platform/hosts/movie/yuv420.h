// The picture as a 4:2:0 frame in BT.601's studio range, as players take it: luma a pixel, chroma
// the mean of each two-by-two block, rounded once.
#pragma once

#include <cstdint>

#include "platform/machine/screen_picture.h"

namespace pc::movie {

// Three planes of a frame of the picture's size, each row `stride` bytes on from the last.
struct Yuv420Planes {
  uint8_t* y = nullptr;
  uint8_t* u = nullptr;
  uint8_t* v = nullptr;
  int y_stride = 0, u_stride = 0, v_stride = 0;
};

// Writes the picture into planes that hold the frame of `before`, when given: then only the rows
// that changed (in pairs, as chroma goes), or all of them when the colours did. Width and height
// are even.
void FillYuv420(const ScreenPicture& picture, const ScreenPicture* before,
                const Yuv420Planes& planes);

}  // namespace pc::movie
