#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/os/sound_devices.h"

namespace pc::os {
namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool SoundDeviceFound() {
  namespace fs = std::filesystem;
  if (Named("SDL_AUDIODRIVER") || Named("PULSE_SERVER")) return true;
  std::error_code error;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != 0) {
    for (const char* socket : {"pulse/native", "pipewire-0"}) {
      if (fs::exists(fs::path(runtime) / socket, error)) return true;
    }
  }
  // ALSA's playback devices are named pcmC<card>D<device>p.
  for (fs::directory_iterator it("/dev/snd", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("pcmC") && name.ends_with("p")) return true;
  }
  return false;
}

}  // namespace pc::os
