// The runtime's random numbers: a linear congruential generator over a 32-bit seed.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace pc {

class RandomGenerator {
 public:
  // Uniform 0..n-1; 0 when n is 0.
  uint16_t Next(uint16_t n);
  // Seeds from a time of day, so that seeding twice within one hundredth gives the same draws.
  void Seed(TimeOfDay t);
  uint32_t seed = 0;
};

}  // namespace pc
