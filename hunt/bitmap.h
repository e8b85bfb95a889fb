// Paints 4-bit uncompressed Windows bitmap files onto the screen pixel by pixel, with their palette
// and key colour. Problems are shown as text at the current position; a file that ends early stops
// the program with 100, a heap without room for a row with 203.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine/dos.h"

namespace hunt {

class Bitmap : private pc::Dos {
 public:
  explicit Bitmap(pc::Machine& m) : Dos(m) {}

  // The picture's bottom-left pixel at (1, 100).
  void ShowBitmapFixed(std::string_view file_name);
  // The picture centred on the screen.
  void ShowBitmapCentred(std::string_view file_name);

 private:
  // Opens and tests the file, then paints it at the fixed place or centred.
  void ShowBitmap(std::string_view file_name, bool centred);
  // The palette and the rows of a 4-bit picture; the file stands just after the header.
  void PaintPicture(pc::File& file, int32_t width, int32_t height, bool centred);
};

}  // namespace hunt
