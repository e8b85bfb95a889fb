#include "platform/support/zlib_stream.h"

#include <zlib.h>

#include "platform/support/run_deflate.h"

namespace pc {

// A screen is mostly runs of one colour and rows like the one above: it shrinks fiftyfold to a
// hundredfold either way.
std::string ZlibStream(std::string_view raw, size_t row_stride, Packing packing) {
  if (packing == Packing::kFast) {
    std::string out = "\x78\x01";  // deflate, 32 KB window, no dictionary, fastest
    AppendRunDeflate(raw, row_stride, out);
    const auto adler = static_cast<uint32_t>(
        adler32(1, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uInt>(raw.size())));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(adler >> shift));
    return out;
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

uint32_t Crc32(std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace pc
