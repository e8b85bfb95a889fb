#include "platform/hosts/web_video/page_video.h"

#include "platform/hosts/movie/frame_times.h"
#include "platform/hosts/movie/yuv420.h"
#include "platform/hosts/web_video/video_host.h"

namespace pc::web_video {
namespace {

constexpr size_t kLuma = static_cast<size_t>(movie::kMovieWidth) * movie::kMovieHeight;

}  // namespace

PageVideo::PageVideo() : planes_(kLuma * 3 / 2) {}

int64_t PageVideo::Yield(const Machine& machine, int64_t at_ns) {
  if (movie::FrameNs(next_frame_) <= at_ns) {
    if (std::optional<ScreenPicture> picture = taker_.TakeIfTouched(machine)) {
      Show(std::move(*picture), next_frame_);
    }
    next_frame_ = movie::LastFrameBy(at_ns) + 1;
  }
  Sound(at_ns);
  return movie::FrameNs(next_frame_);
}

void PageVideo::Tone(int64_t at_ns, uint16_t hz) {
  track_.Tone(at_ns, hz);
}

bool PageVideo::Finish(const Machine& machine, int64_t end_ns, std::string&) {
  if (next_frame_ == 0 || movie::FrameNs(next_frame_) < end_ns) {
    Show(movie::MoviePicture(machine), next_frame_);
  }
  Sound(end_ns);
  return true;
}

// The screen as frame `k`, unless it looks as the last frame does; the run waits while the
// encoder is behind, so that frames never pile up in the worker.
void PageVideo::Show(ScreenPicture picture, int64_t k) {
  if (shown_ && movie::LooksTheSame(picture, *shown_)) return;
  uint8_t* y = planes_.data();
  uint8_t* u = y + kLuma;
  uint8_t* v = u + kLuma / 4;
  movie::FillYuv420(picture, shown_ ? &*shown_ : nullptr,
                    {y, u, v, movie::kMovieWidth, movie::kMovieWidth / 2, movie::kMovieWidth / 2});
  shown_ = std::move(picture);
  if (video_frame(planes_.data(), static_cast<int32_t>(planes_.size()),
                  static_cast<double>(movie::FrameNs(k))) != 0) {
    video_pace();
  }
}

void PageVideo::Sound(int64_t until_ns) {
  const std::vector<int16_t> samples = track_.TakeUntil(until_ns);
  video_sound(samples.data(), static_cast<int32_t>(samples.size()), static_cast<double>(until_ns));
}

}  // namespace pc::web_video
