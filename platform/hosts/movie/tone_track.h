// The speaker's sound as samples at a fixed rate, made as the run goes on: the window's square wave
// (host::ToneSynth), each change taking effect at the sample of its emulated time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hosts/common/tone_synth.h"

namespace pc::movie {

class ToneTrack {
 public:
  static constexpr int kSampleRate = 48000;

  ToneTrack() : synth_(kSampleRate) {}

  // From `at_ns` on the speaker sounds `hz` (0: silence).
  void Tone(int64_t at_ns, uint16_t hz);
  // The samples from the last take up to `at_ns`.
  std::vector<int16_t> TakeUntil(int64_t at_ns);
  // Samples made so far, taken or not.
  int64_t Made() const { return made_; }

 private:
  void MakeUntil(int64_t at_ns);

  host::ToneSynth synth_;
  int64_t made_ = 0;
  std::vector<int16_t> untaken_;
};

}  // namespace pc::movie
