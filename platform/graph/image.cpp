// Image blocks in the 16-colour planar layout: the words width - 1, height - 1 and 0, then for each
// row four bit planes (colour bit 0 first) of ceil(width / 8) bytes, the leftmost pixel in the high
// bit.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"
#include "platform/machine/verify.h"

namespace pc {
namespace {

constexpr int64_t kHeaderBytes = 6;
constexpr int64_t kMaxBlock = 65535;

int64_t BlockBytes(int64_t width, int64_t height) {
  return kHeaderBytes + 4 * ((width + 7) / 8) * height;
}

// Eight pixels are handled at once as a 64-bit word, pixel k (from the left) in its byte k.
constexpr uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0FULL;
static_assert(std::endian::native == std::endian::little);

// The plane byte of eight pixels: bit `plane` of pixel k becomes bit 7 - k. The multiplication
// moves each byte's low bit to its place in the top byte without carries.
uint8_t PlaneByte(uint64_t eight, int plane) {
  return static_cast<uint8_t>(
      (((eight >> plane) & 0x0101010101010101ULL) * 0x8040201008040201ULL) >> 56);
}

// Each plane byte spread out: bit 7 - k of the index in the low bit of byte k.
constexpr std::array<uint64_t, 256> kSpread = [] {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int k = 0; k < 8; ++k) table[bits] |= uint64_t{(bits >> (7 - k)) & 1u} << (8 * k);
  }
  return table;
}();

// The colour numbers of eight pixels from their four plane bytes, `stride` bytes apart.
uint64_t Colours(const uint8_t* planes, int64_t stride) {
  return kSpread[planes[0]] | kSpread[planes[stride]] << 1 | kSpread[planes[2 * stride]] << 2 |
         kSpread[planes[3 * stride]] << 3;
}

// PutImage's rows, the write mode chosen once for the whole block: `combine` takes the block's
// colours and the screen's, eight pixels at a time. Whole groups of eight go at once, a row's
// last group of fewer pixels alone.
template <typename Combine>
void PutRows(std::span<const uint8_t> block, VideoPixel* pixels, int64_t x, int64_t y,
             int64_t width, int64_t rows, Combine combine) {
  const int64_t row_bytes = (width + 7) / 8, whole = width / 8;
  const auto rest = static_cast<size_t>(width % 8);
  for (int64_t r = 0; r < rows; ++r) {
    const uint8_t* const planes = block.data() + kHeaderBytes + r * 4 * row_bytes;
    VideoPixel* const row = pixels + (y + r) * kScreenWidth + x;
    for (int64_t byte = 0; byte < whole; ++byte) {
      uint64_t old;
      std::memcpy(&old, row + byte * 8, 8);
      const uint64_t colour = combine(Colours(planes + byte, row_bytes), old) & kLowNibbles;
      std::memcpy(row + byte * 8, &colour, 8);
    }
    if (rest != 0) {
      uint64_t old = 0;
      std::memcpy(&old, row + whole * 8, rest);
      const uint64_t colour = combine(Colours(planes + whole, row_bytes), old) & kLowNibbles;
      std::memcpy(row + whole * 8, &colour, rest);
    }
  }
}

uint16_t Word(std::span<const uint8_t> block, size_t at) {
  return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}

}  // namespace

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
  if (!open_ || bytes > kMaxBlock || bytes > static_cast<int64_t>(block.size())) {
    m_.Spend(cost::kCall);
    return;
  }
  const int64_t row_bytes = (width + 7) / 8;
  std::fill(block.begin(), block.begin() + bytes, uint8_t{0});
  const auto put_word = [&](size_t at, int64_t value) {
    block[at] = static_cast<uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  };
  VERIFY(bytes <= static_cast<int64_t>(block.size()));
  put_word(0, width - 1);
  put_word(2, height - 1);
  const uint8_t* const pixels = std::as_const(m_.video.pixels).data();
  for (int64_t r = 0; r < height; ++r) {
    const int64_t y = top + r;
    if (y < 0 || y >= kScreenHeight) continue;
    uint8_t* const planes = block.data() + kHeaderBytes + r * 4 * row_bytes;
    for (int64_t byte = 0; byte < row_bytes; ++byte) {
      const int64_t x = left + byte * 8;
      const int64_t count = std::min<int64_t>(8, width - byte * 8);
      uint64_t eight = 0;  // pixel k in byte k; those off the screen or past the width stay 0
      if (count == 8 && x >= 0 && x + 8 <= kScreenWidth) {
        std::memcpy(&eight, pixels + y * kScreenWidth + x, 8);
      } else {
        for (int64_t k = 0; k < count; ++k) {
          if (raster::Canvas::OnScreen(x + k, y)) {
            eight |= uint64_t{pixels[y * kScreenWidth + x + k]} << (8 * k);
          }
        }
      }
      for (int plane = 0; plane < 4; ++plane) {
        planes[plane * row_bytes + byte] = PlaneByte(eight, plane);
      }
    }
  }
  m_.Spend(cost::kCall + cost::kImageCall + width * height * cost::kImagePixel);
}

void Graph::PutImage(int16_t x, int16_t y, std::span<const uint8_t> block, int16_t mode) {
  if (!open_ || block.size() < static_cast<size_t>(kHeaderBytes)) {
    m_.Spend(cost::kCall);
    return;
  }
  const int64_t width = int64_t{Word(block, 0)} + 1, height = int64_t{Word(block, 2)} + 1;
  const int64_t max_x = kScreenWidth - 1, max_y = kScreenHeight - 1;
  const bool fits = x >= 0 && y >= 0 && y <= max_y && x + width - 1 <= max_x;
  const bool known_mode = mode >= CopyPut && mode <= NotPut;
  if (!fits || !known_mode || BlockBytes(width, height) > static_cast<int64_t>(block.size())) {
    m_.Spend(cost::kCall);
    return;
  }
  // Rows below the screen's last are cut off.
  const int64_t rows = std::min(height, max_y - y + 1);
  VERIFY(x >= 0 && x + width <= kScreenWidth && y >= 0 && y + rows <= kScreenHeight);
  VERIFY(BlockBytes(width, rows) <= static_cast<int64_t>(block.size()));
  VideoPixel* const pixels = m_.video.pixels.Pixels();
  switch (mode) {
    case XORPut:
      PutRows(block, pixels, x, y, width, rows, [](uint64_t c, uint64_t old) { return c ^ old; });
      break;
    case OrPut:
      PutRows(block, pixels, x, y, width, rows, [](uint64_t c, uint64_t old) { return c | old; });
      break;
    case AndPut:
      PutRows(block, pixels, x, y, width, rows, [](uint64_t c, uint64_t old) { return c & old; });
      break;
    case NotPut:
      PutRows(block, pixels, x, y, width, rows, [](uint64_t c, uint64_t) { return ~c; });
      break;
    default:
      PutRows(block, pixels, x, y, width, rows, [](uint64_t c, uint64_t) { return c; });
      break;
  }
  m_.Spend(cost::kCall + cost::kImageCall + rows * width * cost::kImagePixel);
}

}  // namespace pc
