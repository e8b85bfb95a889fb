// What a movie shows of the screen: always 640x480, so that a run that goes back to the text screen
// (640x400) keeps one picture size; the text screen then stands in the middle on black.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/machine/screen_picture.h"
#include "platform/machine/types.h"

namespace pc::movie {

inline constexpr int kMovieWidth = 640, kMovieHeight = 480;

ScreenPicture MoviePicture(const Machine& machine);

// The colour each pixel shows, compared: the same picture even when the numbers behind it differ.
bool LooksTheSame(const ScreenPicture& a, const ScreenPicture& b);

// A part of the picture, in pixels.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// The smallest rectangle that holds every pixel whose look differs between two pictures of one
// size; none (width 0) when they look the same.
Rect ChangedRect(const ScreenPicture& before, const ScreenPicture& now);

// Takes the screen for a movie, once a frame: the picture is composed only when it may differ from
// the one taken before, so that a screen nobody drew on costs a few comparisons. On the graphics
// screen it may differ once video memory was opened for writing or the colours shown changed; the
// text screen is taken each time.
class ScreenTaker {
 public:
  // The screen now, or nothing when it shows what it showed at the last take.
  std::optional<ScreenPicture> TakeIfTouched(const Machine& machine);

 private:
  bool taken_ = false;
  bool graphics_ = false;
  uint32_t openings_ = 0;
  std::array<Rgb6, 16> shown_{};
};

}  // namespace pc::movie
