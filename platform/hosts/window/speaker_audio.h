// The speaker through SDL audio: tone changes are queued with the host time they are due at and
// put into the sample stream at that moment, so each starts and stops when its emulated time comes.
// Without an audio device it stays silent, and says so once on standard error.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/hosts/common/tone_synth.h"

namespace pc::window {

class SpeakerAudio {
 public:
  static constexpr int kSampleRate = 48000;

  // Opens the default device when SDL's audio is initialised; `program` names it in messages.
  explicit SpeakerAudio(const std::string& program);
  ~SpeakerAudio();
  SpeakerAudio(const SpeakerAudio&) = delete;
  SpeakerAudio& operator=(const SpeakerAudio&) = delete;

  void Schedule(int64_t host_ns, uint16_t hz);
  // 0..100 of the synthesised level.
  void SetVolume(int volume) { volume_ = volume; }
  // Silent while muted, paused or running unpaced; the tones go on being followed meanwhile.
  void SetSilent(bool silent) { silent_ = silent; }

 private:
  struct Change {
    int64_t host_ns = 0;
    uint16_t hz = 0;
  };

  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(int16_t* samples, int count);

  SDL_AudioDeviceID device_ = 0;
  host::ToneSynth synth_{kSampleRate};
  std::deque<Change> changes_;  // guarded by the device lock
  std::atomic<int> volume_ = 100;
  std::atomic<bool> silent_ = false;
};

}  // namespace pc::window
