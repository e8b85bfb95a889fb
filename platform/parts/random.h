// The runtime's random numbers: a linear congruential generator over a 32-bit seed. Randomize and
// Random are the runtime's calls, charged as they cost; Next and Seed are the generator itself.
#pragma once

#include <cstdint>

#include "platform/machine/types.h"

namespace pc {

class Machine;

class RandomGenerator {
 public:
  explicit RandomGenerator(Machine& m) : m_(m) {}

  // Seeds from the clock's time of day.
  void Randomize();
  // A draw from 0 to n - 1.
  uint16_t Random(uint16_t n);

  // Uniform 0..n-1; 0 when n is 0.
  uint16_t Next(uint16_t n);
  // Seeds from a time of day, so that seeding twice within one hundredth gives the same draws.
  void Seed(TimeOfDay t);
  uint32_t seed = 0;

 private:
  Machine& m_;
};

}  // namespace pc
