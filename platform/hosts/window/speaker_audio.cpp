/*
 * Plays the speaker's tones from SDL's audio callback. The program's side queues timed changes
 * with Schedule; the callback's thread takes them off in Fill, in the order queued, and sets the
 * synthesiser between samples. The device lock guards the queue, while volume and silence are
 * atomics that need no lock.
 */
#include "platform/hosts/window/speaker_audio.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "platform/hosts/common/host_clock.h"

namespace pc::window {

SpeakerAudio::SpeakerAudio(const std::string& program) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SpeakerAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert for the device, so Fill can count on mono 16-bit samples
  // at kSampleRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "%s: no sound (SDL: %s); the program runs silent\n", program.c_str(),
                 SDL_GetError());
    return;
  }
  // SDL opens a device paused; the callback runs only from here on.
  SDL_PauseAudioDevice(device_, 0);
}

SpeakerAudio::~SpeakerAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SpeakerAudio::Schedule(int64_t host_ns, uint16_t hz) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  changes_.push_back({host_ns, hz});
  SDL_UnlockAudioDevice(device_);
}

void SpeakerAudio::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SpeakerAudio*>(self)->Fill(reinterpret_cast<int16_t*>(stream),
                                         bytes / static_cast<int>(sizeof(int16_t)));
}

// Sample i of this buffer stands for the host time now + i / rate: each change goes in at the
// sample of its time, a late one at the start.
void SpeakerAudio::Fill(int16_t* samples, int count) {
  const int64_t now = host::HostNow();
  int done = 0;
  while (done < count) {
    int until = count;
    if (!changes_.empty()) {
      // A change due 5 ms from now falls at sample 240. One due beyond this buffer stays queued
      // for a later call.
      const int64_t offset = (changes_.front().host_ns - now) * kSampleRate / 1'000'000'000;
      until = offset <= done ? done : static_cast<int>(std::min<int64_t>(offset, count));
    }
    synth_.Fill(std::span<int16_t>(samples + done, static_cast<size_t>(until - done)));
    done = until;
    if (done < count && !changes_.empty()) {
      synth_.SetTone(changes_.front().hz);
      changes_.pop_front();
    }
  }
  // The level is applied after synthesis, so tones keep their course while silent.
  const int volume = silent_ ? 0 : volume_.load();
  if (volume == 100) return;
  for (int i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(samples[i] * volume / 100);
}

}  // namespace pc::window
