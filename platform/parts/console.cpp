#include "platform/parts/console.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graph/fonts.h"
#include "platform/machine/costs.h"
#include "platform/machine/machine.h"
#include "platform/machine/verify.h"
#include "platform/parts/keyboard.h"
#include "platform/parts/keys.h"
#include "platform/parts/video.h"
#include "platform/support/cp437.h"

namespace pc {
namespace {

using keys::kBackspace, keys::kEnter, keys::kEscape, keys::kTab;

constexpr uint8_t kLineFeed = 10;
constexpr size_t kLongestLine = 127;
constexpr std::ptrdiff_t kLongestRun = 32;

// The teletype's grid on the 640x480 graphics screen: 8x16 cells.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kGraphicsRows = kScreenHeight / kCellHeight;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

bool ParseInteger(std::string_view token, int16_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  const bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  if (i == token.size()) return false;
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    }
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (magnitude > limit) return false;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  // Only the low 16 bits are kept, read as signed: 65536 becomes 0.
  value = static_cast<int16_t>(static_cast<uint16_t>(bits & 0xFFFF));
  return true;
}

void Console::ClrScr() {
  m_.Spend(cost::kClrScr);
  text_.fill(Cell{' ', colour_});
  column_ = 0;
  row_ = 0;
}

void Console::TextColor(uint8_t colour) {
  colour_ = colour & 0x0F;
}

void Console::Write(std::string_view cp437) {
  for (char c : cp437) Put(static_cast<uint8_t>(c));
}

void Console::Write(int32_t number) {
  Write(std::to_string(number));
}

void Console::WriteLn(std::string_view cp437) {
  Write(cp437);
  Put(kEnter);
  Put(kLineFeed);
}

void Console::WriteLn(int32_t number) {
  Write(number);
  Put(kEnter);
  Put(kLineFeed);
}

void Console::GraphicsModeOpened() {
  graphics_ = true;
  TextScreenCleared();
}

void Console::GraphicsModeClosed() {
  graphics_ = false;
  TextScreenCleared();
}

void Console::TextScreenCleared() {
  text_.fill(Cell{});
  column_ = 0;
  row_ = 0;
  if (m_.config().clear_ends_copied_line) EndCopiedLine();
}

void Console::EndCopiedLine() {
  std::ostream* out = m_.config().console_out;
  if (out == nullptr || !copy_line_open_) return;
  *out << '\n';
  out->flush();
  copy_line_open_ = false;
}

// One character as the BIOS teletype handles it: carriage return, line feed and backspace move
// the cursor, everything else is drawn at the cursor and moves it on, wrapping at the right edge
// and scrolling at the bottom. A line feed also returns to the first column, so that a lone "\n"
// and "\r\n" are the same line end on the screen and in the copies.
void Console::Put(uint8_t ch) {
  m_.Spend(cost::kConsoleChar);
  std::ostream* out = m_.config().console_out;
  switch (ch) {
    case kEnter:
      column_ = 0;
      return;
    case kLineFeed:
      transcript_ += '\n';
      if (out != nullptr) *out << '\n';
      copy_line_open_ = false;
      NextLine();
      return;
    case kBackspace:
      transcript_ += static_cast<char>(kBackspace);
      if (out != nullptr) *out << '\b';
      copy_line_open_ = true;
      if (column_ > 0) --column_;
      return;
    default:
      break;
  }
  transcript_ += static_cast<char>(ch);
  copy_line_open_ = true;
  if (out != nullptr) {
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(ch));
    *out << utf8;
  }
  if (graphics_) {
    DrawCell(ch);
  } else {
    text_[row_ * kColumns + column_] = Cell{ch, colour_};
  }
  if (++column_ == kColumns) NextLine();
}

void Console::NextLine() {
  column_ = 0;
  if (graphics_) {
    if (++row_ < kGraphicsRows) return;
    row_ = kGraphicsRows - 1;
    m_.Spend(cost::kTeletypeScroll);
    auto& pixels = m_.video.pixels;
    const size_t line = static_cast<size_t>(kScreenWidth) * kCellHeight;
    VERIFY(pixels.size() > line);
    std::memmove(pixels.data(), pixels.data() + line, pixels.size() - line);
    std::fill(pixels.end() - static_cast<std::ptrdiff_t>(line), pixels.end(), uint8_t{0});
    return;
  }
  if (++row_ < kRows) return;
  row_ = kRows - 1;
  std::copy(text_.begin() + kColumns, text_.end(), text_.begin());
  std::fill(text_.end() - kColumns, text_.end(), Cell{' ', colour_});
}

void Console::DrawCell(uint8_t ch) {
  m_.Spend(cost::kTeletypeChar);
  const int left = column_ * kCellWidth;
  const int top = row_ * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    const uint8_t bits = kFont8x16[ch][y];
    for (int x = 0; x < kCellWidth; ++x) {
      const bool on = (bits & (0x80 >> x)) != 0;
      m_.video.SetPixel(left + x, top + y, on ? colour_ : 0);
    }
  }
}

// A typed line, echoed as it is typed. Backspace takes back the last character, Escape the whole
// line; an extended key (0 and its scan code) is dropped whole; Enter ends the line. A tab is kept
// and echoed as a blank. Characters beyond the longest line are dropped.
std::string Console::ReadLine() {
  std::string line;
  const auto erase_last = [&] {
    line.pop_back();
    Put(kBackspace);
    Put(' ');
    Put(kBackspace);
  };
  for (;;) {
    const uint8_t code = m_.keyboard.ReadKey();
    if (code == 0) {
      m_.keyboard.ReadKey();
    } else if (code == kEnter) {
      Put(kEnter);
      Put(kLineFeed);
      return line;
    } else if (code == kBackspace) {
      if (!line.empty()) erase_last();
    } else if (code == kEscape) {
      while (!line.empty()) erase_last();
    } else if ((code >= ' ' || code == kTab) && line.size() < kLongestLine) {
      line += static_cast<char>(code);
      Put(code == kTab ? ' ' : code);
    }
  }
}

int16_t Console::ReadInteger() {
  for (;;) {
    if (!has_pending_) {
      reading_line_ = true;
      pending_ = ReadLine();
      reading_line_ = false;
      has_pending_ = true;
    }
    const auto start = std::find_if_not(pending_.begin(), pending_.end(), IsBlank);
    if (start == pending_.end()) {
      // The line end is a blank too: the number may stand on a later line.
      has_pending_ = false;
      continue;
    }
    // The number is the run's first 32 characters at most; the rest stays unread.
    const auto longest =
        pending_.end() - start > kLongestRun ? start + kLongestRun : pending_.end();
    const auto stop = std::find_if(start, longest, IsBlank);
    const std::string token(start, stop);
    pending_.erase(pending_.begin(), stop);
    int16_t value = 0;
    if (!ParseInteger(token, value)) m_.RunError(106);
    return value;
  }
}

}  // namespace pc
