// The text console: its UTF-8 copy, the text screen, and the teletype on the graphics screen.
#include "platform/parts/console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/graph/fonts.h"
#include "platform/parts/video.h"
#include "platform/support/cp437.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

// Text written to the console goes to several places, and the tests compare them: a UTF-8 copy on
// the host's stream, a transcript in the original bytes, and either the text screen's cells or
// glyphs drawn as pixels once the graphics mode is open. The fixture's machine writes its host
// copy to a string stream, and CellShows compares a cell's pixels with the font.
// GraphicsModeOpened and GraphicsModeClosed switch between the two kinds of screen and move the
// cursor home.
class ConsoleTest : public ::testing::Test {
 protected:
  static MachineConfig WritingTo(std::ostream& out) {
    MachineConfig config;
    // The config keeps a pointer, so the stream has to outlive the machine made from it.
    config.console_out = &out;
    return config;
  }
  Machine& machine() { return m_; }
  Console& console() { return m_.console; }

  // True when the text cell at column, row of the graphics screen shows the glyph in the colour,
  // on black.
  bool CellShows(int column, int row, uint8_t ch, uint8_t colour) const {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool on = (kFont8x16[ch][y] & (0x80 >> x)) != 0;
        // Unlit pixels must be 0, so a blank cell matches ' ' whatever colour is asked for.
        if (m_.video.Pixel(column * 8 + x, row * 16 + y) != (on ? colour : 0)) return false;
      }
    }
    return true;
  }

  // Declared before m_, which is built from the stream and the backend: members are made in this
  // order and destroyed in reverse.
  std::ostringstream out_;
  RecordingBackend backend_;
  Machine m_{WritingTo(out_), backend_};
};

TEST_F(ConsoleTest, HostCopyIsUtf8) {
  console().Write("tal\xA0latok sz\xA0ma:");
  console().Write(" ");
  console().WriteLn(-5);
  // The literal is split after \x94 because the following d is a hexadecimal digit and would be
  // read as part of the escape.
  console().WriteLn(
      "Eg\x82r m\x81k\x94"
      "dik \x8B\x93\x96\xA1\xA2");
  EXPECT_EQ(out_.str(), "találatok száma: -5\nEgér müködik ïôûíó\n");
  // The transcript keeps the CP437 bytes as written; the host copy alone is translated.
  EXPECT_EQ(console().Transcript(),
            "tal\xA0latok sz\xA0ma: -5\nEg\x82r m\x81k\x94"
            "dik \x8B\x93\x96\xA1\xA2\n");
}

// A cleared text screen ends the copy's open line where the host asks for it (a terminal), and
// only then; the transcript stays as the program wrote it.
TEST(ConsoleCopy, AClearedTextScreenEndsTheOpenLineWhenAsked) {
  for (const bool asked : {false, true}) {
    std::ostringstream out;
    MachineConfig config;
    config.console_out = &out;
    config.clear_ends_copied_line = asked;
    RecordingBackend backend;
    Machine m(config, backend);
    m.console.Write("40");
    m.console.GraphicsModeOpened();
    m.console.GraphicsModeClosed();  // the line is already ended: no second one
    m.console.WriteLn("Could not initiate graphic mode");
    EXPECT_EQ(out.str(), asked ? "40\nCould not initiate graphic mode\n"
                               : "40Could not initiate graphic mode\n");
    EXPECT_EQ(m.console.Transcript(), "40Could not initiate graphic mode\n");
  }
}

TEST_F(ConsoleTest, NumbersHaveNoLeadingBlanks) {
  console().Write(0);
  console().Write(" ");
  console().Write(2147483647);
  console().Write(" ");
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot be
  // formed by negating a literal.
  console().Write(-2147483647 - 1);
  EXPECT_EQ(out_.str(), "0 2147483647 -2147483648");
}

struct GlyphCase {
  uint8_t byte;
  const char* utf8;
};

class Cp437Test : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(Cp437Test, TranslatesBothWays) {
  const std::string byte(1, static_cast<char>(GetParam().byte));
  EXPECT_EQ(Cp437ToUtf8(byte), GetParam().utf8);
  size_t pos = 0;
  const auto c = DecodeUtf8(GetParam().utf8, pos);
  ASSERT_TRUE(c.has_value());
  // Byte 0 is shown as a blank, and a blank translates back to 0x20, so this case holds in one
  // direction only.
  if (GetParam().byte != 0) {
    EXPECT_EQ(UnicodeToCp437(*c), GetParam().byte);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Cp437Test,
    ::testing::Values(GlyphCase{'A', "A"}, GlyphCase{0x81, "ü"}, GlyphCase{0x82, "é"},
                      GlyphCase{0x8B, "ï"}, GlyphCase{0x93, "ô"}, GlyphCase{0x94, "ö"},
                      GlyphCase{0x96, "û"}, GlyphCase{0xA0, "á"}, GlyphCase{0xA1, "í"},
                      GlyphCase{0xA2, "ó"}, GlyphCase{0x80, "Ç"}, GlyphCase{0x99, "Ö"},
                      GlyphCase{0xC9, "╔"}, GlyphCase{0xDB, "█"}, GlyphCase{0xE1, "ß"},
                      GlyphCase{0xFE, "■"}, GlyphCase{0x01, "☺"}, GlyphCase{0x7F, "⌂"},
                      GlyphCase{0x00, " "}));

TEST_F(ConsoleTest, EveryByteHasItsOwnCharacter) {
  // Starts at 1 because byte 0 shares its blank with 0x20. Coming back unchanged proves that no
  // two of the other 255 bytes share a character.
  for (int b = 1; b < 256; ++b) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
}

TEST_F(ConsoleTest, TextScreenTakesTheColourAndScrolls) {
  console().TextColor(14);
  console().Write("A");
  // The 16 added to the colour does not reach the cell: the attribute expected below is plain 15.
  console().TextColor(15 + 16);
  console().Write("B");
  EXPECT_EQ(console().TextScreen()[0].ch, 'A');
  EXPECT_EQ(console().TextScreen()[0].attr, 14);
  EXPECT_EQ(console().TextScreen()[1].attr, 15);
  console().WriteLn();
  for (int i = 1; i <= 25; ++i) console().WriteLn(i);
  // 26 lines written: "AB" and "1" have scrolled off, the cursor waits on the last row.
  EXPECT_EQ(console().TextScreen()[0].ch, '2');
  // Rows 0 to 23 hold the numbers 2 to 25, so row 23 reads "25" and row 24 is empty.
  EXPECT_EQ(console().TextScreen()[23 * Console::kColumns].ch, '2');
  EXPECT_EQ(console().TextScreen()[23 * Console::kColumns + 1].ch, '5');
  EXPECT_EQ(console().CursorRow(), 24);
  EXPECT_EQ(console().CursorColumn(), 0);
}

TEST_F(ConsoleTest, LongLinesWrap) {
  // 80 characters fill the first row and 5 go to the next. The wrap belongs to the screen: the
  // host copy gets no line end.
  console().Write(std::string(85, 'x'));
  EXPECT_EQ(console().CursorRow(), 1);
  EXPECT_EQ(console().CursorColumn(), 5);
  EXPECT_EQ(out_.str(), std::string(85, 'x'));
}

TEST_F(ConsoleTest, ClrScrClearsAndHomes) {
  console().WriteLn("one");
  console().Write("two");
  console().ClrScr();
  EXPECT_EQ(console().CursorRow(), 0);
  EXPECT_EQ(console().CursorColumn(), 0);
  for (const auto& cell : console().TextScreen()) ASSERT_EQ(cell.ch, ' ');
}

TEST_F(ConsoleTest, GraphicsModeDrawsTextInCells) {
  // Moves the cursor to column 2, so that the column 0 expected after opening shows that it was
  // sent home.
  console().Write("zz");
  console().GraphicsModeOpened();
  EXPECT_EQ(console().CursorColumn(), 0);
  console().TextColor(15);
  // Leaves row 0 untouched, so the blank cell checked there shows that "zz" did not carry over to
  // the graphics screen.
  console().WriteLn();
  console().Write("Hi");
  EXPECT_TRUE(CellShows(0, 1, 'H', 15));
  EXPECT_TRUE(CellShows(1, 1, 'i', 15));
  EXPECT_TRUE(CellShows(0, 0, ' ', 15));
  console().TextColor(4);
  console().Write("\xDB");
  EXPECT_TRUE(CellShows(2, 1, 0xDB, 4));
  // The cell's background is painted black over whatever was there.
  machine().video.pixels.fill(9);
  console().Write("-");
  EXPECT_TRUE(CellShows(3, 1, '-', 4));
}

TEST_F(ConsoleTest, GraphicsModeScrollsThirtyRows) {
  console().GraphicsModeOpened();
  console().Write("a");
  // 480 lines of 16-pixel cells make 30 rows, so 29 line ends reach the last row without scrolling
  // and 'a' is still at the top.
  for (int i = 0; i < 29; ++i) console().WriteLn();
  console().Write("b");
  // Colour 7 is what the console draws with when TextColor has not been called.
  EXPECT_TRUE(CellShows(0, 0, 'a', 7));
  EXPECT_TRUE(CellShows(0, 29, 'b', 7));
  console().WriteLn();
  // One more line end scrolls by a row: 'b' moves from row 29 to 28, the freed row is blank, and
  // the cursor stays on 29.
  EXPECT_TRUE(CellShows(0, 28, 'b', 7));
  EXPECT_TRUE(CellShows(0, 29, ' ', 7));
  EXPECT_EQ(console().CursorRow(), 29);
}

TEST_F(ConsoleTest, LeavingTheGraphicsModeClearsTheTextScreen) {
  console().GraphicsModeOpened();
  console().Write("abc");
  console().GraphicsModeClosed();
  EXPECT_EQ(console().CursorColumn(), 0);
  console().Write("d");
  EXPECT_EQ(console().TextScreen()[0].ch, 'd');
  // A blank here, beside the new 'd', shows that nothing of "abc" is left in the text cells.
  EXPECT_EQ(console().TextScreen()[1].ch, ' ');
}

TEST(ConsoleEchoTest, TypedLineIsEchoedOnTheGraphicsScreenWithEditing) {
  // The keys give 47, the backspace takes the 7 away, and 2 makes it 42 before enter ends the
  // line.
  ScriptedRun run("type 47\nkey backspace 2 enter");
  run.Run([](Program& p) {
    p.machine().console.GraphicsModeOpened();
    p.machine().console.TextColor(15);
    EXPECT_EQ(p.ReadInteger(), 42);
  });
  const Video& video = run.machine().video;
  // Looks at the first text row, where the line was typed; a single lit pixel makes the cell not
  // blank.
  const auto cell_blank = [&](int column) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (video.Pixel(column * 8 + x, y) != 0) return false;
      }
    }
    return true;
  };
  EXPECT_FALSE(cell_blank(0));
  EXPECT_FALSE(cell_blank(1));
  // Three digits were typed but two cells are filled: the backspace moved back, and the 2 was
  // drawn where the 7 had been.
  EXPECT_TRUE(cell_blank(2));
  // Enter is echoed too, as a move to the next row.
  EXPECT_EQ(run.machine().console.CursorRow(), 1);
}

}  // namespace
}  // namespace pc::testing
