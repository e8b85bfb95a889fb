#include "platform/support/zlib_stream.h"

#include <zlib.h>

namespace pc {

// A screen is mostly runs of one colour, so it shrinks a hundredfold.
std::string ZlibStream(std::string_view raw, Packing packing) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  const int level = packing == Packing::kSmallest ? Z_BEST_COMPRESSION : 6;
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                level) != Z_OK) {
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
