// The services' costs against the period durations they model.
#include <gtest/gtest.h>

#include "platform/parts/clock.h"
#include "platform/parts/keyboard.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

// A game loop's idle turn: read the mouse with function 3, then look for a key.
double MouseReadAndKeyPressedMs(bool key_waiting) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  Program p(m);
  Registers r{0, 0, 0, 0};
  p.Intr(0x33, r);
  if (key_waiting) m.keyboard.Push('k');
  const int64_t before = m.clock.Now();
  r.AX = 3;
  p.Intr(0x33, r);
  p.KeyPressed();
  return static_cast<double>(m.clock.Now() - before) / 1e6;
}

TEST(CostsTest, MouseReadWithKeyPressed) {
  for (const bool key_waiting : {false, true}) {
    const double ms = MouseReadAndKeyPressedMs(key_waiting);
    EXPECT_GE(ms, 0.05) << key_waiting;
    EXPECT_LE(ms, 0.5) << key_waiting;
  }
}

}  // namespace
}  // namespace pc::testing
