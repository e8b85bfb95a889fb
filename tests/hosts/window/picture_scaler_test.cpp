// The CPU's scaling of the picture into the window: whole multiples pixel for pixel, fit blending
// only the nearest pixels, and a band drawn after a change giving what the whole picture would.
#include "platform/hosts/window/picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::window {
namespace {

constexpr int kW = 640, kH = 480;

// A source of stripes and specks, different for each seed, with distinct bytes in each channel.
std::vector<uint32_t> Source(uint32_t seed) {
  std::vector<uint32_t> s(kW * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint32_t v = (x / 7 + y / 5 + seed) % 16 * 17;
      s[y * kW + x] = 0xFF000000u | v << 16 | (255 - v) << 8 | ((x * y + seed) & 0xFF);
    }
  }
  return s;
}

struct Window {
  int w, h;
  std::vector<uint32_t> pixels;
  Window(int width, int height) : w(width), h(height), pixels(width * height, 0) {}
  PixelTarget Target() { return {pixels.data(), w}; }
};

TEST(PictureScaler, WholeMultiplesRepeatEachPixel) {
  Window window(1300, 980);
  const host::Rect picture = host::PictureRect(window.w, window.h);
  ASSERT_EQ(picture, (host::Rect{10, 10, 1280, 960}));
  PictureScaler scaler;
  scaler.Plan(kW, kH, picture);
  const std::vector<uint32_t> source = Source(1);
  scaler.Draw(source.data(), window.Target(), {0, window.h - 1});
  for (int y = 0; y < window.h; ++y) {
    for (int x = 0; x < window.w; ++x) {
      const bool inside = x >= 10 && x < 1290 && y >= 10 && y < 970;
      const uint32_t expected = inside ? source[(y - 10) / 2 * kW + (x - 10) / 2] : 0;
      ASSERT_EQ(window.pixels[y * window.w + x], expected) << x << "," << y;
    }
  }
  EXPECT_EQ(scaler.TargetRows(100, 100).first, 210);
  EXPECT_EQ(scaler.TargetRows(100, 101).last, 213);
}

TEST(PictureScaler, FitBlendsEachChannelOfTheNearestPixelsOnly) {
  Window window(1024, 768);  // 1.6 times: sharp once, then smoothed
  PictureScaler scaler;
  scaler.Plan(kW, kH, host::PictureRect(window.w, window.h, host::Scaling::Fit));
  const std::vector<uint32_t> source = Source(2);
  scaler.Draw(source.data(), window.Target(), {0, window.h - 1});
  for (int y = 0; y < window.h; y += 3) {
    for (int x = 0; x < window.w; x += 5) {
      const int sx = x * kW / window.w, sy = y * kH / window.h;
      const uint32_t got = window.pixels[y * window.w + x];
      for (int shift = 0; shift < 32; shift += 8) {
        int lo = 255, hi = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int px = std::clamp(sx + dx, 0, kW - 1), py = std::clamp(sy + dy, 0, kH - 1);
            const int v = source[py * kW + px] >> shift & 0xFF;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
        }
        const int v = got >> shift & 0xFF;
        ASSERT_TRUE(v >= lo && v <= hi) << x << "," << y << " byte " << shift / 8;
      }
    }
  }
}

TEST(PictureScaler, ABandDrawnAloneGivesTheWholePicturesPixels) {
  struct Case {
    int w, h;
    host::Scaling scaling;
  };
  const Case cases[] = {{1280, 960, host::Scaling::Whole}, {1920, 1080, host::Scaling::Fit},
                        {1366, 768, host::Scaling::Fit},   {640, 480, host::Scaling::Whole},
                        {1000, 700, host::Scaling::Fit},   {2000, 1500, host::Scaling::Fit}};
  const std::vector<uint32_t> before = Source(3);
  for (const Case& c : cases) {
    for (const auto& [first, last] : {std::pair{0, 0}, std::pair{17, 40}, std::pair{479, 479}}) {
      std::vector<uint32_t> after = before;
      const std::vector<uint32_t> other = Source(9);
      for (int i = first * kW; i < (last + 1) * kW; ++i) after[i] = other[i];
      PictureScaler scaler;
      scaler.Plan(kW, kH, host::PictureRect(c.w, c.h, c.scaling));
      Window banded(c.w, c.h), whole(c.w, c.h);
      scaler.Draw(before.data(), banded.Target(), {0, c.h - 1});
      scaler.Draw(after.data(), banded.Target(), scaler.TargetRows(first, last));
      scaler.Draw(after.data(), whole.Target(), {0, c.h - 1});
      ASSERT_EQ(banded.pixels, whole.pixels)
          << c.w << "x" << c.h << " rows " << first << "-" << last;
    }
  }
}

}  // namespace
}  // namespace pc::window
