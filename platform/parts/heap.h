// The program's heap: a fixed capacity, like the free conventional memory of a DOS program, handing
// out blocks that stay valid until they are given back. Freed blocks are reused. A request that
// cannot be met is the run-time error stop 203.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>

#include "platform/support/zeroed_memory.h"

namespace pc {

class Machine;

class Heap {
 public:
  Heap(Machine& m, size_t capacity);

  std::span<uint8_t> GetMem(uint16_t size);
  void FreeMem(std::span<uint8_t> block);

  size_t Capacity() const { return capacity_; }
  size_t Used() const { return used_; }

 private:
  Machine& m_;
  size_t capacity_;
  Zeroed<uint8_t[]> arena_;        // taken at the first GetMem, so that a machine is cheap to make
  std::map<size_t, size_t> free_;  // offset -> length, coalesced
  size_t used_ = 0;
};

}  // namespace pc
