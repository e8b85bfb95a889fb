// What a movie shows of the screen: always 640x480, so that a run that goes back to the text screen
// (640x400) keeps one picture size; the text screen then stands in the middle on black.
#pragma once

#include "platform/machine/screen_picture.h"

namespace pc::movie {

inline constexpr int kMovieWidth = 640, kMovieHeight = 480;

ScreenPicture MoviePicture(const Machine& machine);

// The colour each pixel shows, compared: the same picture even when the numbers behind it differ.
bool LooksTheSame(const ScreenPicture& a, const ScreenPicture& b);

}  // namespace pc::movie
