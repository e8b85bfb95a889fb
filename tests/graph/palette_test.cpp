// The live palette: what a pixel shows changes with the palette, never the pixel itself.
#include "platform/graph/graph.h"
#include "platform/parts/video.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

using PaletteTest = GraphicsTest;

// Shown goes from a pixel value through the palette entry to a colour register with components
// from 0 to 63. Entry 6 breaks the regular pattern: it is brown, (42, 21, 0), and not the dark
// yellow (42, 42, 0).
TEST_F(PaletteTest, DefaultsAreTheSixteenVgaColours) {
  const std::array<Rgb6, 16> expected = {{{0, 0, 0},
                                          {0, 0, 42},
                                          {0, 42, 0},
                                          {0, 42, 42},
                                          {42, 0, 0},
                                          {42, 0, 42},
                                          {42, 21, 0},
                                          {42, 42, 42},
                                          {21, 21, 21},
                                          {21, 21, 63},
                                          {21, 63, 21},
                                          {21, 63, 63},
                                          {63, 21, 21},
                                          {63, 21, 63},
                                          {63, 63, 21},
                                          {63, 63, 63}}};
  for (uint8_t c = 0; c < 16; ++c) EXPECT_EQ(m.video.Shown(c), expected[c]) << int{c};
  EXPECT_EQ(m.video.dac[64], Rgb6{});
}

// SetPalette changes which register an entry selects, SetRGBPalette changes the register itself.
// Entry 6 selects register 20 at first, so it must be pointed at register 6 before a change to
// that register can show.
TEST_F(PaletteTest, SetPaletteAndSetRgbPaletteRecolourWithoutTouchingPixels) {
  g.SetFillStyle(SolidFill, 6);
  g.Bar(0, 0, 9, 9);
  const auto before = Screen();

  g.SetPalette(6, 6);
  EXPECT_EQ(m.video.Shown(At(5, 5)), (Rgb6{42, 42, 0}));
  g.SetRGBPalette(6, 10, 20, 30);
  EXPECT_EQ(m.video.Shown(At(5, 5)), (Rgb6{10, 20, 30}));
  // 262 & 255 = 6, 65 & 63 = 1, -1 & 63 = 63 and 127 & 63 = 63.
  g.SetRGBPalette(6 + 256, 64 + 1, -1, 127);  // register and components taken by their low bits
  EXPECT_EQ(m.video.Shown(At(5, 5)), (Rgb6{1, 63, 63}));
  g.SetPalette(6, 64 + 4);
  EXPECT_EQ(m.video.Shown(At(5, 5)), (Rgb6{42, 0, 0}));
  // The state keeps the value as given, while the colour comes from its low six bits: 68 & 63 = 4.
  EXPECT_EQ(g.state().palette[6], 68);
  EXPECT_EQ(Screen(), before);
}

struct BkCase {
  std::vector<std::pair<uint16_t, int16_t>> palette;  // SetPalette calls made first
  uint16_t bk;
  Rgb6 shown;
  friend void PrintTo(const BkCase& c, std::ostream* os) {
    *os << "SetBkColor(" << c.bk << ") after " << c.palette.size() << " SetPalette";
  }
};

class BkColourTest : public GraphicsTest, public ::testing::WithParamInterface<BkCase> {};

// SetBkColor makes entry 0 show another entry's colour but leaves the stored palette alone. That
// is what lets SetBkColor(0) bring the original background back at the end.
TEST_P(BkColourTest, EntryZeroShowsWhatTheChosenEntryShows) {
  for (const auto& [entry, value] : GetParam().palette) g.SetPalette(entry, value);
  const int16_t entry_zero = g.state().palette[0];
  g.SetBkColor(GetParam().bk);
  EXPECT_EQ(m.video.Shown(0), GetParam().shown);
  EXPECT_EQ(g.state().palette[0], entry_zero) << "the palette as set keeps its entry 0";
  g.SetBkColor(0);
  EXPECT_EQ(m.video.Shown(0), m.video.dac[g.state().palette[0] & 63]);
}

// With entry 4 set to 1, background 4 shows register 1, (0, 0, 42). With entry 0 set to 9,
// background 0 shows register 9, (0, 0, 63), which is not the default colour 9, (21, 21, 63).
INSTANTIATE_TEST_SUITE_P(
    Cases, BkColourTest,
    ::testing::Values(BkCase{{}, 15, {63, 63, 63}}, BkCase{{}, 6, {42, 21, 0}},
                      BkCase{{}, 16 + 1, {0, 0, 42}},     // low 4 bits
                      BkCase{{{4, 1}}, 4, {0, 0, 42}},    // follows the palette as set
                      BkCase{{{0, 9}}, 0, {0, 0, 63}}));  // SetBkColor(0): entry 0 as set

}  // namespace
}  // namespace pc::testing
