// The two fonts converted from the VGA console fonts, in code-page-437 order.
#include "platform/graph/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace pc {
namespace {

template <size_t N>
std::vector<uint8_t> Glyph(const uint8_t (&rows)[N]) {
  return {rows, rows + N};
}

bool Blank(const std::vector<uint8_t>& glyph) {
  return std::all_of(glyph.begin(), glyph.end(), [](uint8_t r) { return r == 0; });
}

// The letters the programs' texts use, and a few others to tell the order by.
constexpr uint8_t kLetters[] = {'A',  'a',  'Z',  '0',  0x81, 0x82, 0x8B, 0x93,
                                0x94, 0x96, 0xA0, 0xA1, 0xA2, 0x80, 0x99, 0xE1};

TEST(FontTest, LettersAreDrawnAndDistinct) {
  std::set<std::string> seen8, seen16;
  for (const uint8_t c : kLetters) {
    EXPECT_FALSE(Blank(Glyph(kFont8x8[c]))) << int{c};
    EXPECT_FALSE(Blank(Glyph(kFont8x16[c]))) << int{c};
    seen8.emplace(kFont8x8[c], kFont8x8[c] + 8);
    seen16.emplace(kFont8x16[c], kFont8x16[c] + 16);
  }
  EXPECT_EQ(seen8.size(), std::size(kLetters));
  EXPECT_EQ(seen16.size(), std::size(kLetters));
}

TEST(FontTest, BlanksAndBlocksAreWhereCodePage437HasThem) {
  EXPECT_TRUE(Blank(Glyph(kFont8x8[0x20])));
  EXPECT_TRUE(Blank(Glyph(kFont8x8[0])));
  EXPECT_TRUE(Blank(Glyph(kFont8x16[0x20])));
  EXPECT_EQ(Glyph(kFont8x8[0xDB]), std::vector<uint8_t>(8, 0xFF));  // full block
  EXPECT_EQ(Glyph(kFont8x16[0xDB]), std::vector<uint8_t>(16, 0xFF));
  EXPECT_EQ(kFont8x8[0xC4][0] | kFont8x8[0xC4][7], 0);  // box line, horizontal
  EXPECT_NE(kFont8x8[0xB3][0], 0);                      // box line, vertical
}

TEST(FontTest, AccentsSitAboveTheirLetters) {
  // u with diaeresis: the dots are in the top rows, where the plain u has nothing.
  EXPECT_EQ(kFont8x8[uint8_t{'u'}][0], 0);
  EXPECT_NE(kFont8x8[0x81][0] | kFont8x8[0x81][1], 0);
  // The lower part of a with acute is the plain a.
  EXPECT_TRUE(
      std::equal(kFont8x16[uint8_t{'a'}] + 9, kFont8x16[uint8_t{'a'}] + 16, kFont8x16[0xA0] + 9));
}

}  // namespace
}  // namespace pc
