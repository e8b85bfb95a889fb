#include "platform/hosts/movie/tone_track.h"

#include <span>

namespace pc::movie {

void ToneTrack::Tone(int64_t at_ns, uint16_t hz) {
  MakeUntil(at_ns);
  synth_.SetTone(hz);
}

std::vector<int16_t> ToneTrack::TakeUntil(int64_t at_ns) {
  MakeUntil(at_ns);
  std::vector<int16_t> taken;
  taken.swap(untaken_);
  return taken;
}

void ToneTrack::MakeUntil(int64_t at_ns) {
  // Sample n stands for the time n / rate; a run of ten hours is 1.7e9 samples, well in range.
  const int64_t until = at_ns / 1000 * kSampleRate / 1'000'000;
  if (until <= made_) return;
  const size_t start = untaken_.size();
  untaken_.resize(start + static_cast<size_t>(until - made_));
  synth_.Fill(std::span<int16_t>(untaken_).subspan(start));
  made_ = until;
}

}  // namespace pc::movie
