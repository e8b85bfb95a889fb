// The fast deflate coder, inflated again by zlib: every kind of repeat it looks for, and none.
#include "platform/support/run_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace pc::testing {
namespace {

// Inflates raw deflate data; empty with a failure when zlib refuses it or it does not end.
std::string Inflate(const std::string& deflated, size_t size) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
  std::string out(size + 1, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(stream.avail_in, 0u) << "bytes after the end of the block";
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

std::string Pattern(size_t size, unsigned (*byte)(size_t)) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(byte(i));
  return s;
}

TEST(RunDeflate, InflatesToTheSameBytes) {
  struct Case {
    const char* what;
    std::string data;
    size_t stride;
  };
  const std::vector<Case> cases{
      {"nothing", "", 641},
      {"one byte", "x", 641},
      {"every byte value, each once", Pattern(256, [](size_t i) { return unsigned(i); }), 16},
      {"noise", Pattern(5000, [](size_t i) { return unsigned(i * 2654435761u >> 13); }), 100},
      {"a run longer than a match", std::string(1000, '\7'), 641},
      {"rows alike, shorter than a stride", Pattern(100, [](size_t i) { return unsigned(i % 7); }),
       641},
      {"rows alike", Pattern(641 * 30, [](size_t i) { return unsigned(i % 641 % 9); }), 641},
      {"dithers of 2, 4 and 8, rows alternating",
       Pattern(641 * 20, [](size_t i) { return unsigned((i % 641 + i / 641) % 8 == 0); }), 641},
      {"a stride beyond deflate's window",
       Pattern(70000, [](size_t i) { return unsigned(i % 40000 % 5); }), 40000},
      {"a stride of one", Pattern(3000, [](size_t i) { return unsigned(i / 300); }), 1},
  };
  for (const Case& c : cases) {
    std::string out = "kept";
    AppendRunDeflate(c.data, c.stride, out);
    ASSERT_EQ(out.substr(0, 4), "kept") << c.what;
    EXPECT_EQ(Inflate(out.substr(4), c.data.size()), c.data) << c.what;
  }
}

TEST(RunDeflate, AScreenOfBandsShrinksFiftyfold) {
  const std::string screen =
      Pattern(641 * 480, [](size_t i) { return i % 641 == 0 ? 0u : unsigned(i % 641 / 80); });
  std::string out;
  AppendRunDeflate(screen, 641, out);
  EXPECT_LT(out.size(), screen.size() / 50);
}

}  // namespace
}  // namespace pc::testing
