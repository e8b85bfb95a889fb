// The speaker's sound as samples: a square wave of the tone's frequency. The phase runs on across
// tone changes and the level fades in and out over a couple of milliseconds, so that starting,
// stopping and changing a tone makes no click.
#pragma once

#include <cstdint>
#include <span>

namespace pc::host {

class ToneSynth {
 public:
  static constexpr int16_t kLevel = 6000;  // a moderate volume: under a fifth of full scale
  static constexpr double kFadeSeconds = 0.002;

  explicit ToneSynth(int sample_rate) : rate_(sample_rate) {}

  // 0 for silence. Tones above what the sample rate can carry are silent too.
  void SetTone(uint16_t hz);
  void Fill(std::span<int16_t> samples);

 private:
  int rate_;
  uint16_t target_hz_ = 0;
  double playing_hz_ = 0;  // the frequency sounding; kept while a stopped tone fades out
  double phase_ = 0;       // 0..1 within a period
  double level_ = 0;       // 0..1 of kLevel
};

}  // namespace pc::host
