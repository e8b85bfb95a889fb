// The PC speaker: one square-wave tone that sounds until it is replaced or silenced. Every change
// is told to the backend with its emulated time, and kept in a record when the machine is asked to.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class Machine;

struct ToneChange {
  int64_t at_ns = 0;
  uint16_t hz = 0;  // 0 for silence
  bool operator==(const ToneChange&) const = default;
};

class Speaker {
 public:
  explicit Speaker(Machine& m) : m_(m) {}

  void Sound(uint16_t hz);
  void NoSound();
  // Turns the tone off without charging time: the machine does it when a program has ended.
  void Silence();

  uint16_t Tone() const { return hz_; }
  // Every change since the machine was made, when MachineConfig::record_tones is set.
  const std::vector<ToneChange>& Record() const { return record_; }

 private:
  void Change(uint16_t hz);

  Machine& m_;
  uint16_t hz_ = 0;
  std::vector<ToneChange> record_;
};

}  // namespace pc
