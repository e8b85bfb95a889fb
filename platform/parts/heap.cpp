/*
 * Hands out blocks of one arena, first fit, from a map of free ranges keyed by offset. GetMem cuts
 * a block from the front of the first range long enough, and FreeMem puts it back, joined to the
 * free ranges it touches. Both round with RoundUp, so a block must come back with the size it was
 * asked for.
 */
#include "platform/parts/heap.h"

#include <iterator>

#include "platform/machine/costs.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

// Blocks are handed out in steps of 8 bytes, as the DOS heap's granularity was.
constexpr size_t kGranule = 8;

// 1 gives 8, 8 stays 8 and 9 gives 16.
size_t RoundUp(size_t size) {
  return (size + kGranule - 1) / kGranule * kGranule;
}

}  // namespace

Heap::Heap(Machine& m, size_t capacity) : m_(m), capacity_(capacity / kGranule * kGranule) {
  if (capacity_ > 0) free_[0] = capacity_;
}

std::span<uint8_t> Heap::GetMem(uint16_t size) {
  m_.Spend(cost::kHeapCall);
  if (size == 0) return {};
  const size_t length = RoundUp(size);
  if (!arena_) arena_ = TakeZeroedBytes(capacity_);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second < length) continue;
    const size_t offset = it->first;
    // With 24 bytes free at 0, a 9-byte request takes 16 and leaves 8 free at offset 16.
    const size_t rest = it->second - length;
    free_.erase(it);
    if (rest > 0) free_[offset + length] = rest;
    used_ += length;
    return std::span<uint8_t>(arena_.get() + offset, size);
  }
  m_.RunError(203);
}

void Heap::FreeMem(std::span<uint8_t> block) {
  m_.Spend(cost::kHeapCall);
  if (block.empty()) return;
  const uint8_t* base = arena_.get();
  const size_t length = RoundUp(block.size());
  // 204: the runtime's "invalid pointer operation", for a block that is not one of ours.
  if (base == nullptr || block.data() < base || block.data() + length > base + capacity_) {
    m_.RunError(204);
  }
  const size_t offset = static_cast<size_t>(block.data() - base);
  auto next = free_.lower_bound(offset);
  // A free range that overlaps the block means it was already given back, at least in part.
  if (next != free_.end() && next->first < offset + length) m_.RunError(204);
  if (next != free_.begin() && std::prev(next)->first + std::prev(next)->second > offset) {
    m_.RunError(204);
  }
  size_t start = offset;
  size_t end = offset + length;
  // Joining both neighbours keeps free ranges from ever touching, so one lookup on each side is
  // enough.
  if (next != free_.end() && next->first == end) {
    end += next->second;
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    auto before = std::prev(next);
    if (before->first + before->second == start) {
      start = before->first;
      free_.erase(before);
    }
  }
  free_[start] = end - start;
  used_ -= length;
}

}  // namespace pc
