/*
 * Builds a one-colour bitmap and reports a failed write as a test failure that lets the test go
 * on.
 */
#include "tests/helpers/pictures.h"

#include <gtest/gtest.h>

namespace pc::testing {

void WritePicture(const std::filesystem::path& file, int width, int height, uint8_t colour) {
  BitmapFile bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.Paint([colour](int, int) { return colour; }).Complete();
  EXPECT_TRUE(bitmap.Write(file)) << file;
}

}  // namespace pc::testing
