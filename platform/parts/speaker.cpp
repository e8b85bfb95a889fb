#include "platform/parts/speaker.h"

#include "platform/machine/costs.h"
#include "platform/machine/machine.h"
#include "platform/parts/clock.h"

namespace pc {

// Sound(0) is taken as silence: there is no tone of 0 Hz, and the record writes 0 for silence.
void Speaker::Sound(uint16_t hz) {
  m_.Spend(cost::kSpeaker);
  Change(hz);
}

void Speaker::NoSound() {
  m_.Spend(cost::kSpeaker);
  Change(0);
}

void Speaker::Silence() {
  Change(0);
}

void Speaker::Change(uint16_t hz) {
  if (hz == hz_) return;
  hz_ = hz;
  const int64_t now = m_.clock.Now();
  if (m_.config().record_tones) record_.push_back(ToneChange{now, hz});
  m_.backend().ToneChanged(now, hz);
}

}  // namespace pc
