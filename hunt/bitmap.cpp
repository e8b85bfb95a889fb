#include "hunt/bitmap.h"

#include <array>
#include <string>

#include "platform/graph/pixel_run.h"

namespace hunt {

namespace {

constexpr size_t kMaxText = 255;  // a string holds at most 255 characters
// One past the highest 4-bit value, so no pixel matches it and the whole picture is painted.
constexpr uint8_t kNoKeyColour = 16;

constexpr char kNotBitmap[] = "Nem Windows bitk\x82p \xa0llom\xa0ny!";
constexpr char kCompressed[] = "Nem tud megjelen\xa1teni t\x94m\x94r\xa1tett \xa0llom\xa0nyt!";
constexpr char kBitCountSuffix[] =
    " bites sz\xa1neket tartalmaz\xa2 bitk\x82p megjelen\xa1t\x82s\x82re nem alkalmas!";
// The d is written as \x64 because it is a hex digit and would otherwise join the escape before
// it.
constexpr char kFewColours[] =
    "Ez a m\xa2\x64 nem t\xa0mogatja a 4 bites sz\xa1nek haszn\xa0lat\xa0t!";

// The file header and the first part of the information header, as stored.
using Header = std::array<uint8_t, 54>;

uint16_t Word(const Header& header, size_t at) {
  return static_cast<uint16_t>(header[at] | header[at + 1] << 8);
}

uint32_t DoubleWord(const Header& header, size_t at) {
  return static_cast<uint32_t>(Word(header, at)) | static_cast<uint32_t>(Word(header, at + 2))
                                                       << 16;
}

int32_t SignedDoubleWord(const Header& header, size_t at) {
  return static_cast<int32_t>(DoubleWord(header, at));
}

// The placement sums wrap as 32-bit signed numbers.
int32_t Wrap32(int64_t value) {
  // With bottom 100 and height -2147483648 the sum 2147483749 becomes -2147483547.
  return static_cast<int32_t>(value);
}

}  // namespace

void Bitmap::ShowBitmapFixed(std::string_view file_name) {
  ShowBitmap(file_name, false);
}

void Bitmap::ShowBitmapCentred(std::string_view file_name) {
  ShowBitmap(file_name, true);
}

void Bitmap::ShowBitmap(std::string_view file_name, bool centred) {
  const std::string_view name = file_name.substr(0, kMaxText);
  pc::File file;
  if (!OpenRead(file, name)) {
    std::string message = "A(z) ";
    message += name;
    message += " nev\x96 f\xa0jl nem l\x82tezik!";
    // The fixed words take 28 characters, so a name longer than 227 pushes the end of the message
    // off.
    OutText(std::string_view(message).substr(0, kMaxText));
    return;
  }

  Header header{};
  BlockRead(file, header);
  const uint16_t type = Word(header, 0);
  const uint32_t reserved = DoubleWord(header, 6);
  const int32_t width = SignedDoubleWord(header, 18);
  const int32_t height = SignedDoubleWord(header, 22);
  const uint16_t planes = Word(header, 26);
  const uint16_t bit_count = Word(header, 28);
  const uint32_t compression = DoubleWord(header, 30);

  // The bytes 42 4D, low byte first, make 0x4D42. The order of the tests decides the message: a
  // compressed 8-bit file is reported as compressed, and a depth such as 16 or 32 falls through to
  // the last branch.
  if (type != 0x4D42 || reserved != 0 || planes != 1) {
    OutText(kNotBitmap);
  } else if (compression != 0) {
    OutText(kCompressed);
  } else if (bit_count == 1 || bit_count == 8 || bit_count == 24) {
    OutText(std::to_string(bit_count) + kBitCountSuffix);
  } else if (bit_count == 4) {
    PaintPicture(file, width, height, centred);
  } else {
    OutText(kNotBitmap);
  }
  Close(file);
}

void Bitmap::PaintPicture(pc::File& file, int32_t width, int32_t height, bool centred) {
  if (GetMaxColor() < 15) {
    OutText(kFewColours);
    return;
  }

  uint8_t key_colour = kNoKeyColour;
  for (uint16_t i = 0; i < 16; ++i) {
    std::array<uint8_t, 4> entry{};  // blue, green, red, reserved
    BlockRead(file, entry);
    if (entry[0] == 0 && entry[1] == 0 && entry[2] == 0 && entry[3] == 0) {
      key_colour = static_cast<uint8_t>(i);
    }
    SetRGBPalette(static_cast<int16_t>(i), entry[2] / 4, entry[1] / 4, entry[0] / 4);
    SetPalette(i, static_cast<int16_t>(i));
  }

  // A negative width has no rows to show.
  if (width < 0) return;
  const int64_t row_length = ((static_cast<int64_t>(width) + 1) / 2 + 3) / 4 * 4;
  if (row_length > 0xFFFF) {
    OutText(kNotBitmap);
    return;
  }
  const auto r = static_cast<uint16_t>(row_length);

  int32_t left = 1;
  int32_t bottom = 100;
  if (centred) {
    left = Wrap32(int64_t{GetMaxX()} - width) / 2;
    bottom = GetMaxY() - Wrap32(int64_t{GetMaxY()} - height) / 2;
  }
  const int32_t top = Wrap32(int64_t{bottom} + 1 - height);
  const auto left16 = static_cast<int16_t>(left);
  const auto bottom16 = static_cast<int16_t>(bottom);
  const auto top16 = static_cast<int16_t>(top);

  std::span<uint8_t> row = GetMem(r);
  for (int32_t y = bottom16; y >= top16; --y) {
    BlockRead(file, row);
    // The row's PutPixel calls, with nothing else between them.
    pc::PixelRun run(machine().graph);
    int16_t x = left16;
    for (const uint8_t pair : row) {
      const auto high = static_cast<uint8_t>(pair >> 4);
      const auto low = static_cast<uint8_t>(pair & 15);
      if (high != key_colour) run.PutPixel(x, static_cast<int16_t>(y), high);
      x = static_cast<int16_t>(x + 1);
      if (low != key_colour) run.PutPixel(x, static_cast<int16_t>(y), low);
      x = static_cast<int16_t>(x + 1);
    }
  }
  FreeMem(row);
}

}  // namespace hunt
