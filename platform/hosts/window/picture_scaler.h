// The picture scaled by the CPU into a window's own pixels, a band of rows at a time: by a whole
// multiple pixel for pixel, or to fit, sharp to the largest whole multiple under the picture's size
// and smoothed over the rest (each window pixel a blend of its two nearest pixels of that sharp
// picture in each direction, in steps of 1/256). A band drawn alone gives the same pixels as the
// whole picture drawn, so that a frame need only draw and show the rows that changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hosts/common/picture_layout.h"

namespace pc::window {

// Pixels of four bytes, one a channel, in any order: they are blended byte by byte.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
};

struct RowSpan {
  int first = 0, last = -1;
  bool Empty() const { return first > last; }
};

class PictureScaler {
 public:
  // Plans drawing a source of `source_w` x `source_h` at `picture`, in the target's pixels.
  void Plan(int source_w, int source_h, const host::Rect& picture);

  // The target's rows that show source rows `first` to `last`.
  RowSpan TargetRows(int first, int last) const;

  // Draws the target's rows `rows` (within the picture) from `source`, `source_w` pixels a row.
  void Draw(const uint32_t* source, PixelTarget target, RowSpan rows);

 private:
  // A target pixel's two nearest source pixels along one direction, and the second's weight.
  struct Tap {
    int from = 0, to = 0;
    uint32_t weight = 0;  // of `to`, in 1/256
    bool operator==(const Tap&) const = default;
  };
  static std::vector<Tap> Taps(int source, int sharp, int target);
  void Blend(const uint32_t* source_row, uint32_t* out) const;

  int source_w_ = 0;
  host::Rect picture_;
  std::vector<Tap> columns_, rows_;
  std::vector<uint32_t> line_;  // one source row blended along the row
};

}  // namespace pc::window
