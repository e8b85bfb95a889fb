#include "platform/hosts/movie/gif_lzw.h"

#include <algorithm>
#include <cstddef>

namespace pc::movie {
namespace {

constexpr uint32_t kClear = 1u << kGifMinCodeSize, kEnd = kClear + 1;

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t code, int bits) {
    pending_ |= code << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      out_.push_back(static_cast<uint8_t>(pending_));
      pending_ >>= 8;
      filled_ -= 8;
    }
  }
  void Flush() {
    if (filled_ > 0) out_.push_back(static_cast<uint8_t>(pending_));
  }

 private:
  std::vector<uint8_t>& out_;
  uint32_t pending_ = 0;
  int filled_ = 0;
};

}  // namespace

GifLzw::GifLzw() : table_(std::make_unique<Table>()) {}

const std::vector<uint8_t>& GifLzw::Compress(const uint8_t* pixels, int stride, int width,
                                             int height) {
  Table& table = *table_;
  out_.clear();
  BitWriter bits(out_);
  int code_size = kGifMinCodeSize + 1;
  uint32_t next = kEnd + 1;  // the code the next new string gets
  // Empties the strings given out, and only those.
  const auto forget = [&] {
    std::fill_n(table.begin(), kClear, std::array<uint16_t, 16>{});
    std::fill(table.begin() + kEnd + 1, table.begin() + next, std::array<uint16_t, 16>{});
  };
  // A code goes out in the size the decoder expects, which grows once the next new code no longer
  // fits: the decoder adds each string one code later than the encoder does.
  const auto emit = [&](uint32_t code) {
    bits.Put(code, code_size);
    if (next >= (1u << code_size) && code_size < 12) ++code_size;
  };
  emit(kClear);
  int32_t string = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const uint8_t colour = row[x] & 15;
      if (string < 0) {
        string = colour;
        continue;
      }
      const uint16_t longer = table[string][colour];
      if (longer != 0) {
        string = longer;
        continue;
      }
      emit(static_cast<uint32_t>(string));
      if (next >= kLastCode) {
        // The table is full: start again.
        emit(kClear);
        forget();
        code_size = kGifMinCodeSize + 1;
        next = kEnd + 1;
      } else {
        table[string][colour] = static_cast<uint16_t>(next++);
      }
      string = colour;
    }
  }
  if (string >= 0) emit(static_cast<uint32_t>(string));
  emit(kEnd);
  bits.Flush();
  forget();
  return out_;
}

}  // namespace pc::movie
