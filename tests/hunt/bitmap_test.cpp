// The picture loader: its messages, the palette and key colour, the stored row length, placement,
// and the stops for a short file and a full heap.
#include "hunt/bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/parts/heap.h"
#include "platform/parts/video.h"
#include "tests/helpers/pictures.h"
#include "tests/hunt/test_machine.h"

namespace hunt_modules {
namespace {

using Entry = pc::testing::BitmapEntry;
using Palette = pc::testing::BitmapPalette;
using pc::testing::BitmapFile;
using tools::RowLength;

// Entry 0 is all zero here, as the first KeyColour case shows, so pictures that use this palette
// unchanged leave colour 0 unpainted.
const Palette kStandard = tools::ToBitmapPalette(pc::DefaultColours());

// The screen a machine shows after opening the mode and running `draw`.
Screen Drawn(const std::function<void(pc::Machine&)>& draw) {
  // The expected screen comes from the platform's own drawing on a second machine, so a test can
  // compare whole screens without stored pictures.
  TestMachine expected;
  EXPECT_EQ(expected.RunGraphics(draw), 0);
  return expected.screen();
}

// Text settings the caller has in force and a current position away from the corner.
void CallerSettings(pc::Machine& m) {
  // The loader's machine and the expected one both run this. A loader that reset the colour, the
  // text size or the position before its message would give a different screen.
  m.graph.SetColor(4);
  m.graph.SetTextStyle(pc::DefaultFont, pc::HorizDir, 2);
  m.graph.OutText("ab");
}

// Each hex escape here is followed by a space or a letter beyond f. A letter from a to f would be
// read as part of the escape, and the literal would need splitting there.
const std::string kNotBitmap = "Nem Windows bitk\x82p \xa0llom\xa0ny!";
// It starts with a space because the cases put the bit count in front, as in "8" + kBitCount.
const std::string kBitCount =
    " bites sz\xa1neket tartalmaz\xa2 bitk\x82p megjelen\xa1t\x82s\x82re nem alkalmas!";

struct MessageCase {
  const char* label;
  std::optional<BitmapFile> file;  // none: no file at all
  std::string message;
};

class LoaderMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(LoaderMessage, IsShownAtTheCurrentPositionAndNothingElseChanges) {
  const MessageCase& c = GetParam();
  for (const bool centred : {false, true}) {
    TestMachine t;
    // The case without a file writes nothing, so the loader meets a name that does not exist.
    if (c.file) t.WriteFile("pic.bmp", c.file->Bytes());
    const int code = t.RunGraphics([&](pc::Machine& m) {
      CallerSettings(m);
      hunt::Bitmap bitmap(m);
      centred ? bitmap.ShowBitmapCentred("pic.bmp") : bitmap.ShowBitmapFixed("pic.bmp");
    });
    EXPECT_EQ(code, 0);
    const Screen expected = Drawn([&](pc::Machine& m) {
      CallerSettings(m);
      m.graph.OutText(c.message);
    });
    EXPECT_TRUE(t.screen() == expected) << c.label << (centred ? " centred" : " fixed");
    // A machine that has only opened the mode gives the untouched colours. Equality with it shows
    // that these refusals come before any palette entry is loaded.
    TestMachine fresh;
    fresh.RunGraphics([](pc::Machine&) {});
    EXPECT_EQ(t.machine().video.dac, fresh.machine().video.dac) << c.label;
    EXPECT_EQ(t.machine().video.palette, fresh.machine().video.palette) << c.label;
  }
}

// The picture is painted in colour 7 before the change, so a loader that missed the altered field
// would go on to draw visible pixels and fail the screen comparison.
BitmapFile With(const std::function<void(BitmapFile&)>& change) {
  BitmapFile f;
  f.Paint([](int, int) { return uint8_t{7}; });
  change(f);
  return f;
}

// Counts of 1, 8 and 24 bits get a message naming the count; the other wrong counts get the
// general one. 260 is 0x104, whose low byte is 4, so a check of that byte alone would accept it.
// In the same way 0x100 in reserved2 has a zero low byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderMessage,
    testing::Values(
        MessageCase{"missing", std::nullopt, "A(z) pic.bmp nev\x96 f\xa0jl nem l\x82tezik!"},
        MessageCase{"magic", With([](BitmapFile& f) { f.type = 0x4D43; }), kNotBitmap},
        MessageCase{"reserved1", With([](BitmapFile& f) { f.reserved1 = 1; }), kNotBitmap},
        MessageCase{"reserved2", With([](BitmapFile& f) { f.reserved2 = 0x100; }), kNotBitmap},
        MessageCase{"planes", With([](BitmapFile& f) { f.planes = 2; }), kNotBitmap},
        MessageCase{"magic before compression", With([](BitmapFile& f) {
                      // Three fields are wrong at once, and the expected message shows that the
                      // type is tested before the compression and the bit count.
                      f.type = 0;
                      f.compression = 1;
                      f.bit_count = 8;
                    }),
                    kNotBitmap},
        MessageCase{"compressed 8 bits", With([](BitmapFile& f) {
                      // The 8 bits alone would give the bit count message, so this case also fixes
                      // the order: compression is tested first.
                      f.compression = 1;
                      f.bit_count = 8;
                    }),
                    "Nem tud megjelen\xa1teni t\x94m\x94r\xa1tett \xa0llom\xa0nyt!"},
        MessageCase{"compressed 4 bits", With([](BitmapFile& f) { f.compression = 2; }),
                    "Nem tud megjelen\xa1teni t\x94m\x94r\xa1tett \xa0llom\xa0nyt!"},
        MessageCase{"1 bit", With([](BitmapFile& f) { f.bit_count = 1; }), "1" + kBitCount},
        MessageCase{"8 bits", With([](BitmapFile& f) { f.bit_count = 8; }), "8" + kBitCount},
        MessageCase{"24 bits", With([](BitmapFile& f) { f.bit_count = 24; }), "24" + kBitCount},
        MessageCase{"0 bits", With([](BitmapFile& f) { f.bit_count = 0; }), kNotBitmap},
        MessageCase{"16 bits", With([](BitmapFile& f) { f.bit_count = 16; }), kNotBitmap},
        MessageCase{"32 bits", With([](BitmapFile& f) { f.bit_count = 32; }), kNotBitmap},
        MessageCase{"260 bits", With([](BitmapFile& f) { f.bit_count = 260; }), kNotBitmap}),
    [](const testing::TestParamInfo<MessageCase>& param_info) {
      // GoogleTest takes only letters, digits and underscores in a parameter name, so "8 bits"
      // becomes "8_bits". Labels must stay distinct after this change.
      std::string name = param_info.param.label;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(LoaderMessage, MissingFileMessageIsCutTo255Characters) {
  TestMachine t;
  // "A(z) " takes 5 characters and the name 250, so the cut at 255 falls exactly after the name
  // and none of the closing words are shown.
  const std::string name(250, 'q');
  t.RunGraphics([&](pc::Machine& m) {
    m.graph.SetColor(4);
    hunt::Bitmap(m).ShowBitmapFixed(name);
  });
  const std::string message = ("A(z) " + name + " nev\x96 f\xa0jl nem l\x82tezik!").substr(0, 255);
  EXPECT_TRUE(t.screen() == Drawn([&](pc::Machine& m) {
                m.graph.SetColor(4);
                m.graph.OutText(message);
              }));
}

// A width whose stored row cannot be held in 16 bits: the palette is loaded, then the message.
TEST(LoaderMessage, RowTooLongFor16BitsShowsNotABitmap) {
  TestMachine t;
  BitmapFile f;
  // At 4 bits a pixel this row needs 100,000 bytes, while 16 bits reach only 65,535.
  f.width = 200'000;
  t.WriteFile("wide.bmp", f.Bytes());
  EXPECT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Bitmap(m).ShowBitmapCentred("wide.bmp"); }),
            0);
  EXPECT_TRUE(t.screen() == Drawn([&](pc::Machine& m) { m.graph.OutText(kNotBitmap); }));
}

struct KeyCase {
  const char* label;
  std::function<void(Palette&)> palette;
  std::vector<uint8_t> skipped;  // colours that leave the background showing
};

// Paints a 16-pixel row of colours 0..15 over colour 9 and reports which colours were not drawn.
std::vector<uint8_t> SkippedColours(const Palette& palette) {
  // Colour 9 is both the background and one of the sixteen painted colours, so leaving out 9 would
  // not be noticed here. Cases should put the key elsewhere.
  TestMachine t;
  BitmapFile f;
  f.width = 16;
  f.palette = palette;
  f.Paint([](int x, int) { return static_cast<uint8_t>(x); });
  t.WriteFile("keys.bmp", f.Bytes());
  EXPECT_EQ(t.RunGraphics([](pc::Machine& m) {
    m.graph.SetFillStyle(pc::SolidFill, 9);
    m.graph.Bar(0, 0, 639, 479);
    hunt::Bitmap(m).ShowBitmapFixed("keys.bmp");
  }),
            0);
  std::vector<uint8_t> skipped;
  for (int x = 0; x < 16; ++x) {
    const uint8_t shown = t.machine().video.Pixel(1 + x, 100);
    if (shown != x) {
      EXPECT_EQ(shown, 9);
      skipped.push_back(static_cast<uint8_t>(x));
    }
  }
  return skipped;
}

TEST(KeyColour, TheLastAllZeroEntryIsLeftOut) {
  const std::vector<KeyCase> cases{
      {"standard palette", [](Palette&) {}, {0}},
      {"no all-zero entry",
       [](Palette& p) {
         // Entries are stored blue, green, red, reserved. A blue of 1 still shows as black once
         // cut to six bits, yet it is no longer all zero, so the comparison must use the full
         // bytes.
         p[0] = {1, 0, 0, 0};
       },
       {}},
      {"0 and 5 all zero",
       [](Palette& p) {
         // Entry 0 is still all zero, but the later entry takes over as the key and colour 0 is
         // drawn again.
         p[5] = {0, 0, 0, 0};
       },
       {5}},
      {"black with a reserved byte",
       [](Palette& p) {
         // All four bytes count: a nonzero reserved byte alone keeps black from being the key.
         p[0] = {0, 0, 0, 7};
       },
       {}},
      {"15 all zero after 0",
       [](Palette& p) {
         p[15] = {0, 0, 0, 0};
       },
       {15}},
  };
  for (const KeyCase& c : cases) {
    Palette p = kStandard;
    c.palette(p);
    EXPECT_EQ(SkippedColours(p), c.skipped) << c.label;
  }
}

TEST(Palette, EachEntryLoadsItsRegisterWithTheTopSixBits) {
  TestMachine t;
  BitmapFile f;
  // Dropping the two low bits turns 255 into 63 and 128 into 32. With blue stored first, that
  // reads as {0, 32, 63} in red, green, blue order.
  f.palette[3] = {255, 128, 0, 0};
  f.palette[9] = {3, 7, 254, 0};
  f.Paint([](int, int) { return uint8_t{3}; });
  t.WriteFile("p.bmp", f.Bytes());
  ASSERT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Bitmap(m).ShowBitmapFixed("p.bmp"); }), 0);
  const pc::Video& v = t.machine().video;
  EXPECT_EQ(v.Shown(3), (pc::Rgb6{0, 32, 63}));
  EXPECT_EQ(v.Shown(9), (pc::Rgb6{63, 1, 0}));
  EXPECT_EQ(v.Shown(7), (pc::Rgb6{42, 42, 42}));
  // Loading changes the colours behind the numbers, not the mapping: each palette entry still
  // holds its own index.
  for (uint16_t i = 0; i < 16; ++i) EXPECT_EQ(t.machine().graph.state().palette[i], i);
}

// Every byte of a stored row is painted, fill included: a row covers 2R columns.
TEST(RowLength, IsReadAndPaintedWhole) {
  // Pairs of width and stored row length R: half a byte a pixel, rounded up to a multiple of 4
  // bytes. 9 pixels need 5 bytes and are stored in 8; 150 need 75 and are stored in 76.
  const std::vector<std::pair<int32_t, int32_t>> cases{
      {1, 4}, {9, 8}, {100, 52}, {150, 76}, {640, 320}};
  for (const auto& [w, r] : cases) {
    BitmapFile f;
    f.width = w;
    // 0x77 is two pixels of colour 7, and the fill bytes hold it too, so painted fill can be
    // counted.
    f.rows.assign(static_cast<size_t>(r), 0x77);
    {
      TestMachine t;
      t.WriteFile("row.bmp", f.Bytes());
      ASSERT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Bitmap(m).ShowBitmapFixed("row.bmp"); }),
                0)
          << w;
      int painted = 0;
      for (int x = 0; x < 640; ++x) painted += t.machine().video.Pixel(x, 100) == 7;
      // A width of 9 thus paints 16 columns. The 640-pixel row starts at column 1, so its last
      // pixel is off the screen and 639 remain.
      EXPECT_EQ(painted, std::min(2 * r, 639)) << w;
      EXPECT_EQ(t.machine().video.Pixel(0, 100), 0) << w;
    }
    // With one byte missing the load must stop with 100, even where that byte is only fill.
    // Together with the success above this pins R exactly.
    f.rows.pop_back();
    TestMachine t;
    t.WriteFile("row.bmp", f.Bytes());
    EXPECT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Bitmap(m).ShowBitmapFixed("row.bmp"); }),
              100)
        << w;
  }
}

struct PlacementCase {
  int32_t w, h;
  bool centred;
  int left, top;  // where the picture's top-left pixel lands
};

uint8_t Pattern(int x, int y) {
  // The values run from 1 to 15. Zero is kept out because it is the key colour and also what the
  // test expects outside the picture.
  return static_cast<uint8_t>(1 + (x * 7 + y * 3) % 15);
}

TEST(Placement, PutsEveryPixelWhereTheCornerSays) {
  const std::vector<PlacementCase> cases{
      {150, 100, false, 1, 1},    {640, 480, true, 0, 0}, {100, 100, true, 269, 191},
      {800, 600, true, -80, -60}, {8, 3, false, 1, 98},   {8, 3, true, 315, 239},
      {200, 300, false, 1, -199},
  };
  for (const PlacementCase& c : cases) {
    TestMachine t;
    BitmapFile f;
    f.width = c.w;
    f.height = c.h;
    f.Paint(Pattern);
    t.WriteFile("at.bmp", f.Bytes());
    ASSERT_EQ(t.RunGraphics([&](pc::Machine& m) {
      hunt::Bitmap bitmap(m);
      c.centred ? bitmap.ShowBitmapCentred("at.bmp") : bitmap.ShowBitmapFixed("at.bmp");
    }),
              0);
    // Mismatches are counted so that a misplaced picture reports one failure, not one for each of
    // 307,200 pixels.
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int px = x - c.left, py = y - c.top;
        // Fill columns lie outside the width, so they must show 0: a width of 150 is stored as 152
        // pixels, and the last two may leave no trace.
        const uint8_t expected = px >= 0 && px < c.w && py >= 0 && py < c.h ? Pattern(px, py) : 0;
        wrong += t.machine().video.Pixel(x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << (c.centred ? " centred" : " fixed");
  }
}

// No rows for H of 0 or less, or for a negative width; the palette is loaded all the same.
TEST(Placement, NoRowsForAnEmptyOrUpsideDownPicture) {
  const std::vector<std::pair<int32_t, int32_t>> cases{{8, 0}, {8, -5}, {-8, 5}, {-8, -8}};
  for (const auto& [w, h] : cases) {
    TestMachine t;
    BitmapFile f;
    f.palette[3] = {255, 128, 0, 0};
    // Row data in a visible colour is present, so a blank screen means that no row was drawn, not
    // that none could be read.
    f.rows.assign(200, 0x33);
    f.width = w;
    f.height = h;
    t.WriteFile("flat.bmp", f.Bytes());
    ASSERT_EQ(t.RunGraphics([](pc::Machine& m) {
      hunt::Bitmap(m).ShowBitmapFixed("flat.bmp");
      hunt::Bitmap(m).ShowBitmapCentred("flat.bmp");
    }),
              0)
        << w << "x" << h;
    EXPECT_TRUE(t.screen() == Screen{}) << w << "x" << h;
    EXPECT_EQ(t.machine().video.Shown(3), (pc::Rgb6{0, 32, 63})) << w << "x" << h;
  }
}

TEST(ShortFile, StopsWith100AfterTheWholeRowsBeforeIt) {
  TestMachine t;
  BitmapFile f;
  f.height = 3;
  f.Paint([](int, int y) { return static_cast<uint8_t>(10 + y); });
  f.rows.resize(f.rows.size() - 1);
  t.WriteFile("short.bmp", f.Bytes());
  EXPECT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Bitmap(m).ShowBitmapFixed("short.bmp"); }),
            100);
  const pc::Video& v = t.machine().video;
  for (int x = 1; x <= 8; ++x) {
    EXPECT_EQ(v.Pixel(x, 100), 12);
    EXPECT_EQ(v.Pixel(x, 99), 11);
    EXPECT_EQ(v.Pixel(x, 98), 0);
  }
}

TEST(ShortFile, AHeaderOrPaletteCutShortStopsWith100) {
  // The header takes 54 bytes and the sixteen 4-byte entries another 64, ending at 118. Lengths up
  // to 53 cut the header, the rest cut the palette, and 117 lacks a single byte.
  for (const size_t length : {0, 1, 20, 53, 54, 60, 117}) {
    std::vector<uint8_t> bytes = BitmapFile{}.Bytes();
    bytes.resize(length);
    TestMachine t;
    t.WriteFile("cut.bmp", bytes);
    EXPECT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Bitmap(m).ShowBitmapCentred("cut.bmp"); }),
              100)
        << length;
  }
}

TEST(RowBuffer, IsTakenFromTheHeapAndGivenBack) {
  TestMachine t;
  BitmapFile f;
  f.width = 640;
  f.height = 2;
  f.Paint(Pattern);
  t.WriteFile("wide.bmp", f.Bytes());
  size_t before = 0;
  ASSERT_EQ(t.RunGraphics([&](pc::Machine& m) {
    // Measured inside the run, just before the load, so whatever was already taken by then is part
    // of the baseline.
    before = m.heap.Used();
    hunt::Bitmap(m).ShowBitmapFixed("wide.bmp");
  }),
            0);
  EXPECT_EQ(t.machine().heap.Used(), before);
}

TEST(RowBuffer, NoRoomForARowStopsWith203) {
  // A 640-pixel row needs 320 bytes, more than this whole heap.
  TestMachine t(TestMachine::Settings{.heap_bytes = 200});
  BitmapFile f;
  f.width = 640;
  f.Paint(Pattern);
  t.WriteFile("wide.bmp", f.Bytes());
  EXPECT_EQ(t.RunGraphics([](pc::Machine& m) { hunt::Bitmap(m).ShowBitmapFixed("wide.bmp"); }),
            203);
  // The stop must come before anything is painted on the line where the row would go.
  for (int x = 0; x < 640; ++x) EXPECT_EQ(t.machine().video.Pixel(x, 100), 0) << x;
}

}  // namespace
}  // namespace hunt_modules
