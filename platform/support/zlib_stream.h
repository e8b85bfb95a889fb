// What a PNG needs of zlib: the image data as a zlib stream and the chunks' CRC-32. Native builds
// compress with zlib (zlib_stream.cpp); the browser build, which has no zlib, writes the data in
// stored blocks (zlib_stream_stored.cpp). Either decodes to the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

enum class Packing {
  kFast,      // for what is written while a program runs (screenshots): run_deflate.h
  kSmallest,  // for files made once at build time (icons): zlib's best
};

// `raw` is a picture's rows, each `row_stride` bytes. Empty when the data cannot be compressed.
std::string ZlibStream(std::string_view raw, size_t row_stride, Packing packing);
uint32_t Crc32(std::string_view bytes);

}  // namespace pc
