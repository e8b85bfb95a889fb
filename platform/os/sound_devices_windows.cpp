#include "platform/os/sound_devices.h"

namespace pc::os {

bool SoundDeviceFound() {
  return true;
}

}  // namespace pc::os
