// Whether this host has somewhere to play sound, looked for before the sound library opens one, so
// that a machine without (a server, a container) gives one clear line instead of the sound
// libraries' own complaints.
#pragma once

namespace pc::os {

// POSIX: a sound server's socket (PulseAudio's or PipeWire's, or PULSE_SERVER named), an ALSA
// playback device in /dev/snd, or a driver the player named in SDL_AUDIODRIVER. Windows: always.
bool SoundDeviceFound();

}  // namespace pc::os
