// Memory that starts as zeros, taken with calloc. A large block comes to the process as fresh pages
// that only cost something once they are touched, so that a machine which never draws or never
// uses its heap is cheap to make; a test or a fuzzer may make thousands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace pc {

struct FreeMemory {
  void operator()(void* p) const { std::free(p); }
};

template <typename T>
using Zeroed = std::unique_ptr<T, FreeMemory>;

// A T of all zero bytes (an array of bytes, or an aggregate of them); std::bad_alloc when the host
// has no room.
template <typename T>
Zeroed<T> TakeZeroed() {
  void* p = std::calloc(1, sizeof(T));
  if (p == nullptr) throw std::bad_alloc();
  return Zeroed<T>(static_cast<T*>(p));
}

// `count` zero bytes.
inline Zeroed<uint8_t[]> TakeZeroedBytes(size_t count) {
  void* p = std::calloc(count == 0 ? 1 : count, 1);
  if (p == nullptr) throw std::bad_alloc();
  return Zeroed<uint8_t[]>(static_cast<uint8_t*>(p));
}

}  // namespace pc
