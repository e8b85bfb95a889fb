#include "platform/host/click_latch.h"

#include <gtest/gtest.h>

namespace pc::host {
namespace {

// A press and its release between two reads: the press goes at once, the release waits for a read.
TEST(ClickLatch, AReleaseWaitsUntilAReadHasSeenThePress) {
  ClickLatch latch;
  EXPECT_EQ(latch.Next(1, 10), 1);
  EXPECT_EQ(latch.Next(0, 10), std::nullopt);  // released on the host, not yet read
  EXPECT_EQ(latch.Delivered(), 1);
  EXPECT_EQ(latch.Next(0, 11), 0);  // read once: now it goes
  EXPECT_EQ(latch.Next(0, 12), std::nullopt);
}

TEST(ClickLatch, ButtonsAreHeldBackEachOnItsOwn) {
  ClickLatch latch;
  EXPECT_EQ(latch.Next(1, 0), 1);
  EXPECT_EQ(latch.Next(1, 1), std::nullopt);
  EXPECT_EQ(latch.Next(3, 1), 3);  // right pressed after the left's press was read
  EXPECT_EQ(latch.Next(0, 1), 2);  // the left may go, the right waits for its read
  EXPECT_EQ(latch.Next(0, 2), 0);
}

// Pressed again before the held-back release went: one long press, as the program can tell.
TEST(ClickLatch, APressAgainBeforeTheReleaseWentKeepsItPressed) {
  ClickLatch latch;
  EXPECT_EQ(latch.Next(1, 5), 1);
  EXPECT_EQ(latch.Next(0, 5), std::nullopt);
  EXPECT_EQ(latch.Next(1, 5), std::nullopt);
  EXPECT_EQ(latch.Next(1, 6), std::nullopt);
  EXPECT_EQ(latch.Next(0, 6), 0);
}

}  // namespace
}  // namespace pc::host
