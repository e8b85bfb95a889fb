/*
 * Brings the machine's screen to the fixed movie size and finds out how two such pictures differ.
 * ScreenTaker decides from a few remembered values whether a new picture is due and, if so, has
 * MoviePicture compose it. The two comparisons go by the colours shown, with a quicker path
 * through the pixel numbers when both pictures have the same colour table.
 */
#include "platform/hosts/movie/movie_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/machine/machine.h"
#include "platform/parts/video.h"

namespace pc::movie {

ScreenPicture MoviePicture(const Machine& machine) {
  ScreenPicture frame = ComposeScreenPicture(machine);
  if (frame.width == kMovieWidth && frame.height == kMovieHeight) return frame;
  ScreenPicture movie{kMovieWidth, kMovieHeight, {}, frame.colours};
  // The border is pixel number 0 and so shows whatever colour stands first in the frame's own
  // table.
  movie.index.assign(static_cast<size_t>(kMovieWidth) * kMovieHeight, 0);
  // A 640x400 frame gives left 0 and top (480 - 400) / 2 = 40. A frame larger than the movie gets
  // 0 here and loses its right and bottom edges.
  const int left = std::max(0, (kMovieWidth - frame.width) / 2);
  const int top = std::max(0, (kMovieHeight - frame.height) / 2);
  const int width = std::min(frame.width, kMovieWidth),
            height = std::min(frame.height, kMovieHeight);
  for (int y = 0; y < height; ++y) {
    const auto row = frame.index.begin() + static_cast<ptrdiff_t>(y) * frame.width;
    std::copy(row, row + width,
              movie.index.begin() + static_cast<ptrdiff_t>(top + y) * kMovieWidth + left);
  }
  return movie;
}

bool LooksTheSame(const ScreenPicture& a, const ScreenPicture& b) {
  if (a.width != b.width || a.height != b.height) return false;
  if (a.colours == b.colours) return a.index == b.index;
  for (size_t i = 0; i < a.index.size(); ++i) {
    if (a.colours[a.index[i] & 15] != b.colours[b.index[i] & 15]) return false;
  }
  return true;
}

Rect ChangedRect(const ScreenPicture& before, const ScreenPicture& now) {
  const auto width = static_cast<size_t>(now.width);
  int left = now.width, right = -1, top = now.height, bottom = -1;
  const auto widen = [&](int y, int x) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    // Rows are visited from the top down, so the latest one is always the lowest.
    bottom = y;
  };
  if (before.colours == now.colours) {
    // The same numbers show the same colours: whole rows are compared at once, and in a row that
    // differs only the pixels outside the columns found so far.
    for (int y = 0; y < now.height; ++y) {
      const uint8_t* a = before.index.data() + y * width;
      const uint8_t* b = now.index.data() + y * width;
      if (std::memcmp(a, b, width) == 0) continue;
      // The scans stop at the columns already found. With 100 to 200 known, a row that differs
      // only at 150 ends them at 100 and 200, and just `bottom` moves; one that differs at 250
      // moves `right` there.
      int x = 0;
      while (x < left && a[x] == b[x]) ++x;
      widen(y, x);
      x = now.width - 1;
      while (x > right && a[x] == b[x]) --x;
      widen(y, x);
    }
  } else {
    // All 256 pairs of colours are compared once, so that each pixel then costs only a lookup.
    std::array<std::array<bool, 16>, 16> same{};
    for (int a = 0; a < 16; ++a) {
      for (int b = 0; b < 16; ++b) same[a][b] = before.colours[a] == now.colours[b];
    }
    for (int y = 0; y < now.height; ++y) {
      const size_t row = y * width;
      for (int x = 0; x < now.width; ++x) {
        if (!same[before.index[row + x] & 15][now.index[row + x] & 15]) widen(y, x);
      }
    }
  }
  if (right < 0) return Rect{};
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

std::optional<ScreenPicture> ScreenTaker::TakeIfTouched(const Machine& machine) {
  const bool graphics = machine.graph.IsOpen();
  const uint32_t openings = machine.video.pixels.Openings();
  std::array<Rgb6, 16> shown;
  for (uint8_t c = 0; c < 16; ++c) shown[c] = machine.video.Shown(c);
  // Skipping needs graphics at both this call and the last take, so a switch from text always
  // gives a picture.
  if (taken_ && graphics && graphics_ && openings == openings_ && shown == shown_) {
    return std::nullopt;
  }
  taken_ = true;
  graphics_ = graphics;
  openings_ = openings;
  shown_ = shown;
  return MoviePicture(machine);
}

}  // namespace pc::movie
