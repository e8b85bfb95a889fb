// Deflate data written for speed rather than size, for pictures of few colours: a repeat is looked
// for at a few distances only, the row above, a byte back (a run of one colour), two, four and
// eight bytes back (dithers) and two rows above, and coded with deflate's fixed Huffman codes in
// one block. A 640x480 screen takes some tenths of a millisecond, where zlib's search takes one to
// three, for a file about three times the size zlib's would be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// Appends `data` as raw deflate data (no zlib header) to `out`; `row_stride` is the distance in
// bytes from a byte to the one above it.
void AppendRunDeflate(std::string_view data, size_t row_stride, std::string& out);

}  // namespace pc
