/*
 * Steps level and phase once a sample; SetTone only sets the target that Fill then fades towards.
 */
#include "platform/hosts/common/tone_synth.h"

#include <algorithm>

namespace pc::host {

void ToneSynth::SetTone(uint16_t hz) {
  // Half the sample rate is the bound: at 48000, 23999 plays and 24000 is silent.
  target_hz_ = 2 * hz < rate_ ? hz : 0;
  if (target_hz_ != 0) playing_hz_ = target_hz_;
}

void ToneSynth::Fill(std::span<int16_t> samples) {
  const double step = 1.0 / (kFadeSeconds * rate_);
  const double target_level = target_hz_ != 0 ? 1.0 : 0.0;
  for (int16_t& s : samples) {
    level_ = level_ < target_level ? std::min(target_level, level_ + step)
                                   : std::max(target_level, level_ - step);
    if (level_ == 0) {
      s = 0;
      continue;
    }
    phase_ += playing_hz_ / rate_;
    // Keeps the fraction alone, so 1.25 becomes 0.25.
    phase_ -= static_cast<int>(phase_);
    s = static_cast<int16_t>((phase_ < 0.5 ? kLevel : -kLevel) * level_);
  }
}

}  // namespace pc::host
