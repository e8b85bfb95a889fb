#include "platform/hosts/window/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace pc::window {
namespace {

// `b`'s share `weight` / 256 of each byte, the rest `a`'s.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  if (weight == 0) return a;
  const uint32_t keep = 256 - weight;
  const uint32_t even = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8 & 0x00FF00FFu;
  const uint32_t odd =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return even | odd;
}

}  // namespace

// The target's pixel i stands at (i + 1/2) * sharp / target - 1/2 in the sharp picture, whose pixel
// j is the source's j / scale.
std::vector<PictureScaler::Tap> PictureScaler::Taps(int source, int scale, int target) {
  const int64_t sharp = int64_t{source} * scale;
  std::vector<Tap> taps(static_cast<size_t>(std::max(target, 0)));
  for (int i = 0; i < target; ++i) {
    const int64_t at =
        std::max<int64_t>(0, (2 * i + 1) * sharp * 256 / (2 * int64_t{target}) - 128);
    int64_t near = at >> 8;
    uint32_t weight = static_cast<uint32_t>(at & 255);
    if (near >= sharp - 1) {
      near = sharp - 1;
      weight = 0;
    }
    const int from = static_cast<int>(near / scale);
    const int to = static_cast<int>((near + (weight > 0 ? 1 : 0)) / scale);
    taps[static_cast<size_t>(i)] = {from, to, from == to ? 0 : weight};
  }
  return taps;
}

void PictureScaler::Plan(int source_w, int source_h, const host::Rect& picture) {
  source_w_ = source_w;
  picture_ = picture;
  // Below the source's size there is no sharp step: the picture is only smoothed down.
  const int scale = std::max(1, host::SharpScale(picture, source_w, source_h));
  columns_ = Taps(source_w, scale, picture.w);
  rows_ = Taps(source_h, scale, picture.h);
  line_.resize(columns_.size());
}

RowSpan PictureScaler::TargetRows(int first, int last) const {
  RowSpan span{picture_.h, -1};
  for (int y = 0; y < static_cast<int>(rows_.size()); ++y) {
    const Tap& tap = rows_[static_cast<size_t>(y)];
    if ((tap.from >= first && tap.from <= last) || (tap.to >= first && tap.to <= last)) {
      span.first = std::min(span.first, y);
      span.last = y;
    }
  }
  return span.Empty() ? RowSpan{} : RowSpan{picture_.y + span.first, picture_.y + span.last};
}

void PictureScaler::Blend(const uint32_t* source_row, uint32_t* out) const {
  for (size_t x = 0; x < columns_.size(); ++x) {
    const Tap& tap = columns_[x];
    out[x] = Mix(source_row[tap.from], source_row[tap.to], tap.weight);
  }
}

void PictureScaler::Draw(const uint32_t* source, PixelTarget target, RowSpan rows) {
  const Tap* drawn = nullptr;  // the tap of the row drawn last, which a row like it copies
  const size_t width = columns_.size();
  for (int y = std::max(rows.first, picture_.y); y <= rows.last && y < picture_.y + picture_.h;
       ++y) {
    uint32_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + picture_.x;
    const Tap& tap = rows_[static_cast<size_t>(y - picture_.y)];
    if (drawn != nullptr && *drawn == tap) {
      std::memcpy(out, out - target.pitch, width * sizeof(uint32_t));
      continue;
    }
    drawn = &tap;
    const auto row = [&](int r) { return source + static_cast<ptrdiff_t>(r) * source_w_; };
    if (tap.weight == 0) {
      Blend(row(tap.from), out);
      continue;
    }
    Blend(row(tap.from), out);
    Blend(row(tap.to), line_.data());
    for (size_t x = 0; x < width; ++x) out[x] = Mix(out[x], line_[x], tap.weight);
  }
}

}  // namespace pc::window
