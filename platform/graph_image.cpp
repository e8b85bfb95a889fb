// Image blocks in the 16-colour planar layout: the words width - 1, height - 1 and 0, then for each
// row four bit planes (colour bit 0 first) of ceil(width / 8) bytes, the leftmost pixel in the high
// bit.
#include <algorithm>
#include <cstdlib>

#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/raster.h"

namespace pc {
namespace {

// Three 16-bit words: width - 1, height - 1 and a zero.
constexpr int64_t kHeaderBytes = 6;
// The largest size that ImageSize can return in its 16 bits.
constexpr int64_t kMaxBlock = 65535;

// Each plane's row is rounded up to whole bytes: 10 by 5 pixels take 6 + 4 * 2 * 5 = 46 bytes. The
// sum is 64-bit because the widest int16_t span, 65536 each way, would overflow 32 bits.
int64_t BlockBytes(int64_t width, int64_t height) {
  return kHeaderBytes + 4 * ((width + 7) / 8) * height;
}

// Low byte first. The caller makes sure that at + 1 lies inside the block.
uint16_t Word(std::span<const uint8_t> block, size_t at) {
  return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}

}  // namespace

// The corners may come in any order and both belong to the image, hence the + 1. The whole 640x480
// screen needs 6 + 4 * 80 * 480 = 153606 bytes, so it gives grError and 0.
uint16_t Graph::ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  m_.Spend(cost::kCall);
  const int64_t width = std::abs(int64_t{x2} - x1) + 1, height = std::abs(int64_t{y2} - y1) + 1;
  const int64_t bytes = BlockBytes(width, height);
  if (bytes > kMaxBlock) {
    result_ = grError;
    return 0;
  }
  return static_cast<uint16_t>(bytes);
}

void Graph::GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> block) {
  const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  const int64_t width = std::abs(int64_t{x2} - x1) + 1, height = std::abs(int64_t{y2} - y1) + 1;
  const int64_t bytes = BlockBytes(width, height);
  // A block that is too small is left untouched, and only the plain call is charged.
  if (!open_ || bytes > kMaxBlock || bytes > static_cast<int64_t>(block.size())) {
    m_.Spend(cost::kCall);
    return;
  }
  const int64_t row_bytes = (width + 7) / 8;
  // The loop below only sets bits, so old contents must go first. This also writes the zero third
  // word and leaves pixels outside the screen as colour 0.
  std::fill(block.begin(), block.begin() + bytes, uint8_t{0});
  const auto put_word = [&](size_t at, int64_t value) {
    block[at] = static_cast<uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  };
  put_word(0, width - 1);
  put_word(2, height - 1);
  for (int64_t r = 0; r < height; ++r) {
    for (int64_t c = 0; c < width; ++c) {
      const int64_t x = left + c, y = top + r;
      if (!raster::Canvas::OnScreen(x, y)) continue;
      const uint8_t colour = m_.video.Pixel(static_cast<int>(x), static_cast<int>(y));
      const auto bit = static_cast<uint8_t>(0x80 >> (c & 7));
      for (int plane = 0; plane < 4; ++plane) {
        // With width 10, the pixel at c = 10 - 1, r = 1 has its plane 2 bit in byte 6 + (4 + 2) *
        // 2 + 1 = 19, under mask 0x40.
        if ((colour >> plane) & 1) block[kHeaderBytes + (r * 4 + plane) * row_bytes + c / 8] |= bit;
      }
    }
  }
  m_.Spend(cost::kCall + cost::kImageCall + width * height * cost::kImagePixel);
}

void Graph::PutImage(int16_t x, int16_t y, std::span<const uint8_t> block, int16_t mode) {
  // The header must be there before Word reads it.
  if (!open_ || block.size() < static_cast<size_t>(kHeaderBytes)) {
    m_.Spend(cost::kCall);
    return;
  }
  const int64_t width = int64_t{Word(block, 0)} + 1, height = int64_t{Word(block, 2)} + 1;
  const int64_t row_bytes = (width + 7) / 8;
  const int64_t max_x = kScreenWidth - 1, max_y = kScreenHeight - 1;
  // Only the bottom may stick out; an image past another edge isn't drawn at all. One 10 wide fits
  // at x = 630 (630 + 9 = 639) but not at 631.
  const bool fits = x >= 0 && y >= 0 && y <= max_y && x + width - 1 <= max_x;
  const bool known_mode = mode >= CopyPut && mode <= NotPut;
  if (!fits || !known_mode || BlockBytes(width, height) > static_cast<int64_t>(block.size())) {
    m_.Spend(cost::kCall);
    return;
  }
  // Rows below the screen's last are cut off.
  const int64_t rows = std::min(height, max_y - y + 1);
  for (int64_t r = 0; r < rows; ++r) {
    for (int64_t c = 0; c < width; ++c) {
      const auto bit = static_cast<uint8_t>(0x80 >> (c & 7));
      uint8_t colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        if (block[kHeaderBytes + (r * 4 + plane) * row_bytes + c / 8] & bit) colour |= 1 << plane;
      }
      const int px = static_cast<int>(x + c), py = static_cast<int>(y + r);
      const uint8_t old = m_.video.Pixel(px, py);
      switch (mode) {
        case XORPut:
          colour ^= old;
          break;
        case OrPut:
          colour |= old;
          break;
        case AndPut:
          colour &= old;
          break;
        case NotPut:
          // The complement is taken as an int, so the mask brings it back to four bits: 5 becomes
          // 10.
          colour = ~colour & 15;
          break;
        default:
          break;
      }
      m_.video.SetPixel(px, py, colour);
    }
  }
  m_.Spend(cost::kCall + cost::kImageCall + rows * width * cost::kImagePixel);
}

}  // namespace pc
