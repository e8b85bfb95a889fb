// GIF's LZW compression of sixteen-colour pixels: what follows an image descriptor, less the
// sub-block lengths. Written here rather than through giflib's pixel-at-a-time hashing, since a
// movie compresses every changed rectangle of a run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pc::movie {

// The fewest bits a code starts with: sixteen colours.
inline constexpr int kGifMinCodeSize = 4;

class GifLzw {
 public:
  GifLzw();

  // The codes of `width` x `height` pixels (colour numbers 0-15), rows `stride` apart, packed from
  // the low bit of each byte; valid until the next call.
  const std::vector<uint8_t>& Compress(const uint8_t* pixels, int stride, int width, int height);

 private:
  static constexpr uint32_t kLastCode = 4095;  // codes are at most 12 bits
  // A string's code and the next colour give the longer string's code; 0 for none yet (codes
  // given out start above the end code).
  using Table = std::array<std::array<uint16_t, 16>, kLastCode + 1>;

  std::unique_ptr<Table> table_;  // kept between pictures, and left empty after each
  std::vector<uint8_t> out_;
};

}  // namespace pc::movie
