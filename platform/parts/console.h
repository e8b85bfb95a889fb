// The text console: an 80x25 text screen while the display is in text mode, and the BIOS's
// teletype on the graphics screen (8x16 cells, in the text colour) while the graphics mode is open.
// Everything written also goes to the machine's console output, translated from code page 437 to
// UTF-8. Reading takes a typed line from the keyboard with echo and Backspace editing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

class Machine;

class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  explicit Console(Machine& m) : m_(m) {}

  void ClrScr();
  void TextColor(uint8_t colour);
  void Write(std::string_view cp437);
  void Write(int32_t number);
  void WriteLn(std::string_view cp437 = {});
  void WriteLn(int32_t number);

  // Reads one whole number as the runtime's Read of an Integer does: blanks and line ends before it
  // are skipped (reading more lines as needed), then the run of characters up to a blank or the
  // line end is the number, cut at 32 characters; the rest of the line stays unread. A sign, then
  // decimal digits within 32-bit signed, or '$' and hex digits within 32 bits; the low 16 bits are
  // kept as a signed number. Anything else is the run-time error stop 106.
  int16_t ReadInteger();
  // A line is being typed for ReadInteger: a host may offer a way of its own to type one.
  bool ReadingLine() const { return reading_line_; }

  // Called by the graphics library when the mode is opened or closed.
  void GraphicsModeOpened();
  void GraphicsModeClosed();
  // Ends the copy's line if it is open: the host is about to write a line of its own to the same
  // terminal.
  void EndCopiedLine();

  // Everything written since the machine was made, as code-page-437 bytes.
  const std::string& Transcript() const { return transcript_; }

  // The text screen: a character and an attribute a cell.
  struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 7;
  };
  const std::array<Cell, kColumns * kRows>& TextScreen() const { return text_; }
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }

 private:
  void Put(uint8_t ch);
  void NextLine();
  void TextScreenCleared();
  void DrawCell(uint8_t ch);
  std::string ReadLine();

  Machine& m_;
  std::array<Cell, kColumns * kRows> text_{};
  int column_ = 0, row_ = 0;
  uint8_t colour_ = 7;
  std::string transcript_;
  std::string pending_;  // the unread rest of the last typed line
  bool has_pending_ = false;
  bool reading_line_ = false;
  bool graphics_ = false;        // the graphics mode is open: text goes to the graphics screen
  bool copy_line_open_ = false;  // the copy's last character was not a line end
};

// The number rule of ReadInteger on one token (already cut at blanks, at most 32 characters):
// true and the value, or false for a token that is not a number. Used by the console and fuzzed.
bool ParseInteger(std::string_view token, int16_t& value);

}  // namespace pc
