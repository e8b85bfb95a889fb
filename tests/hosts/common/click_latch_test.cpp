#include "platform/hosts/common/click_latch.h"

#include <gtest/gtest.h>

namespace pc::host {
namespace {

// A press and its release between two turns of the host: the press goes at once, the release
// waits until a read of the mouse has seen it.
TEST(ClickLatch, AQuickClickIsPressedUntilARead) {
  ClickLatch latch;
  latch.Press(1);
  latch.Release(1);
  EXPECT_EQ(latch.Next(10), 1);
  EXPECT_EQ(latch.Next(10), std::nullopt);  // not yet read
  EXPECT_EQ(latch.Delivered(), 1);
  EXPECT_EQ(latch.Next(11), 0);  // read once: now it goes
  EXPECT_EQ(latch.Next(12), std::nullopt);
}

TEST(ClickLatch, AHeldButtonGoesWhenReleasedAfterARead) {
  ClickLatch latch;
  latch.Press(1);
  EXPECT_EQ(latch.Next(0), 1);
  EXPECT_EQ(latch.Next(3), std::nullopt);
  latch.Release(1);
  EXPECT_EQ(latch.Next(3), 0);
}

TEST(ClickLatch, ButtonsAreHeldBackEachOnItsOwn) {
  ClickLatch latch;
  latch.Press(1);
  EXPECT_EQ(latch.Next(0), 1);
  latch.Press(2);
  EXPECT_EQ(latch.Next(1), 3);  // right pressed after the left's press was read
  latch.Release(3);
  EXPECT_EQ(latch.Next(1), 2);  // the left may go, the right waits for its read
  EXPECT_EQ(latch.Next(2), 0);
}

// Pressed again before the held-back release went: one long press, as the program can tell.
TEST(ClickLatch, APressAgainBeforeTheReleaseWentKeepsItPressed) {
  ClickLatch latch;
  latch.Press(1);
  latch.Release(1);
  EXPECT_EQ(latch.Next(5), 1);
  latch.Press(1);
  EXPECT_EQ(latch.Next(6), std::nullopt);
  latch.Release(1);
  EXPECT_EQ(latch.Next(6), 0);
}

}  // namespace
}  // namespace pc::host
