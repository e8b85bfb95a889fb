#include "platform/hosts/movie/movie_picture.h"

#include <algorithm>

namespace pc::movie {

ScreenPicture MoviePicture(const Machine& machine) {
  ScreenPicture frame = ComposeScreenPicture(machine);
  if (frame.width == kMovieWidth && frame.height == kMovieHeight) return frame;
  ScreenPicture movie{kMovieWidth, kMovieHeight, {}, frame.colours};
  movie.index.assign(static_cast<size_t>(kMovieWidth) * kMovieHeight, 0);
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

}  // namespace pc::movie
