// The heap: capacity, the stop when it is exhausted, and reuse of freed blocks.
#include "platform/parts/heap.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/parts/console.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

class HeapTest : public ::testing::Test {
 protected:
  Machine& Make(size_t capacity) {
    MachineConfig config;
    config.heap_bytes = capacity;
    machine_ = std::make_unique<Machine>(config, backend_);
    return *machine_;
  }
  // Runs the body as a program and gives its exit code.
  int Run(const std::function<void(Heap&)>& body) {
    return machine_->Run([&](Machine& m) { body(m.heap); });
  }

  RecordingBackend backend_;
  std::unique_ptr<Machine> machine_;
};

TEST_F(HeapTest, DefaultCapacityIsAPeriodFigure) {
  EXPECT_EQ(Make(MachineConfig{}.heap_bytes).heap.Capacity(), 400u * 1024);
}

TEST_F(HeapTest, BlocksAreDistinctAndCounted) {
  Heap& heap = Make(1024).heap;
  const auto a = heap.GetMem(10);
  const auto b = heap.GetMem(16);
  EXPECT_EQ(a.size(), 10u);
  EXPECT_EQ(b.size(), 16u);
  EXPECT_GE(b.data(), a.data() + 16);  // rounded up to 8 bytes
  EXPECT_EQ(heap.Used(), 32u);
  EXPECT_TRUE(heap.GetMem(0).empty());
  EXPECT_EQ(heap.Used(), 32u);
  heap.FreeMem(a);
  heap.FreeMem(b);
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(HeapTest, ExhaustionIsTheStop203) {
  Make(1000);
  std::vector<std::span<uint8_t>> blocks;
  EXPECT_EQ(Run([&](Heap& heap) {
              for (;;) blocks.push_back(heap.GetMem(100));
            }),
            203);
  EXPECT_EQ(blocks.size(), 9u);  // 9 blocks of 104 bytes fit in 1000
  EXPECT_TRUE(machine_->console.Transcript().ends_with("Runtime error 203 at 0000:00CB.\n"));
}

TEST_F(HeapTest, ABlockLargerThanTheHeapIsTheStop) {
  Make(1024);
  EXPECT_EQ(Run([](Heap& heap) { heap.GetMem(1025); }), 203);
}

TEST_F(HeapTest, FreedBlocksAreReused) {
  Make(64);
  EXPECT_EQ(Run([](Heap& heap) {
              for (int i = 0; i < 100; ++i) heap.FreeMem(heap.GetMem(64));
              const auto a = heap.GetMem(16);
              const auto b = heap.GetMem(16);
              const auto c = heap.GetMem(32);
              heap.FreeMem(b);
              const auto d = heap.GetMem(10);  // first fit: into the hole b left
              EXPECT_EQ(d.data(), b.data());
              heap.FreeMem(d);
              heap.FreeMem(a);
              heap.FreeMem(c);
              // Neighbouring free ranges join again into one that holds the whole heap.
              EXPECT_EQ(heap.GetMem(64).size(), 64u);
            }),
            0);
}

TEST_F(HeapTest, ABlockThatIsNotOursIsRefused) {
  Make(64);
  uint8_t outside[8];
  EXPECT_EQ(Run([&](Heap& heap) { heap.FreeMem(outside); }), 204);
  EXPECT_EQ(Run([&](Heap& heap) {
              const auto a = heap.GetMem(8);
              heap.FreeMem(a);
              heap.FreeMem(a);
            }),
            204);
}

}  // namespace
}  // namespace pc::testing
