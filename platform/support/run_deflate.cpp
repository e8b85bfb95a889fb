#include "platform/support/run_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace pc {
namespace {

constexpr size_t kMinMatch = 3, kMaxMatch = 258;
constexpr size_t kMaxDistance = 32768;
constexpr int kEndOfBlock = 256;

// A code as it goes out: deflate sends Huffman codes from their top bit, packed from the low bit of
// each byte, so each code is stored bit-reversed.
struct Code {
  uint32_t bits = 0;
  int length = 0;
};

constexpr uint32_t Reversed(uint32_t code, int length) {
  uint32_t r = 0;
  for (int i = 0; i < length; ++i) r = (r << 1) | ((code >> i) & 1);
  return r;
}

// The fixed Huffman code of a literal or length symbol (0 to 287).
constexpr Code FixedCode(int symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<uint16_t, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                               15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                               67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                 4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Each match length's symbol code followed by its extra bits, as one code.
constexpr std::array<Code, kMaxMatch + 1> kLengthCodes = [] {
  std::array<Code, kMaxMatch + 1> codes{};
  for (size_t length = kMinMatch; length <= kMaxMatch; ++length) {
    size_t i = kLengthBase.size() - 1;
    while (kLengthBase[i] > length) --i;
    const Code symbol = FixedCode(257 + static_cast<int>(i));
    codes[length] = {symbol.bits | static_cast<uint32_t>(length - kLengthBase[i]) << symbol.length,
                     symbol.length + kLengthExtra[i]};
  }
  return codes;
}();

constexpr std::array<Code, kEndOfBlock + 1> kLiteralCodes = [] {
  std::array<Code, kEndOfBlock + 1> codes{};
  for (int symbol = 0; symbol <= kEndOfBlock; ++symbol) codes[symbol] = FixedCode(symbol);
  return codes;
}();

// A distance's code (five bits, fixed) followed by its extra bits.
Code DistanceCode(size_t distance) {
  size_t i = kDistanceBase.size() - 1;
  while (kDistanceBase[i] > distance) --i;
  return {Reversed(static_cast<uint32_t>(i), 5) | static_cast<uint32_t>(distance - kDistanceBase[i])
                                                      << 5,
          5 + kDistanceExtra[i]};
}

class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}

  void Put(Code code) {
    pending_ |= uint64_t{code.bits} << count_;
    count_ += code.length;
    if (count_ >= 32) {
      for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>(pending_ >> (8 * i)));
      pending_ >>= 32;
      count_ -= 32;
    }
  }

  // The last bits, up to a whole byte.
  void Finish() {
    for (; count_ > 0; count_ -= 8) {
      out_.push_back(static_cast<char>(pending_));
      pending_ >>= 8;
    }
    count_ = 0;
  }

 private:
  std::string& out_;
  uint64_t pending_ = 0;
  int count_ = 0;
};

// How many of the `most` bytes from `a` equal those from `b`, eight at a time.
size_t CommonLength(const char* a, const char* b, size_t most) {
  size_t k = 0;
  for (; k + 8 <= most; k += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + k, 8);
    std::memcpy(&y, b + k, 8);
    if (x != y) {
      const uint64_t differ = x ^ y;
      const int same_bits = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                       : std::countl_zero(differ);
      return k + static_cast<size_t>(same_bits / 8);
    }
  }
  while (k < most && a[k] == b[k]) ++k;
  return k;
}

}  // namespace

void AppendRunDeflate(std::string_view data, size_t row_stride, std::string& out) {
  out.reserve(out.size() + data.size() / 16 + 64);
  BitWriter bits(out);
  bits.Put({0b011, 3});  // the last block, fixed Huffman codes
  // Where a repeat may start: the row above, then along the row (a run, and the dithers of two,
  // four and eight pixels), then two rows up (a dither whose rows alternate).
  struct Candidate {
    size_t distance;
    Code code;
  };
  std::array<Candidate, 6> candidates{};
  size_t count = 0;
  for (const size_t distance :
       {row_stride, size_t{1}, size_t{2}, size_t{4}, size_t{8}, 2 * row_stride}) {
    if (distance >= 1 && distance <= kMaxDistance) {
      candidates[count++] = {distance, DistanceCode(distance)};
    }
  }
  for (size_t at = 0; at < data.size();) {
    const char* here = data.data() + at;
    const size_t most = std::min(kMaxMatch, data.size() - at);
    size_t best = 0;
    const Candidate* chosen = nullptr;
    for (size_t i = 0; i < count && best < most; ++i) {
      if (candidates[i].distance > at) continue;
      const size_t length = CommonLength(here, here - candidates[i].distance, most);
      if (length > best) {
        best = length;
        chosen = &candidates[i];
      }
    }
    if (best >= kMinMatch) {
      bits.Put(kLengthCodes[best]);
      bits.Put(chosen->code);
      at += best;
    } else {
      bits.Put(kLiteralCodes[static_cast<uint8_t>(*here)]);
      ++at;
    }
  }
  bits.Put(kLiteralCodes[kEndOfBlock]);
  bits.Finish();
}

}  // namespace pc
