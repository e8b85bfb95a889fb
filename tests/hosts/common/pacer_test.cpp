#include "platform/hosts/common/pacer.h"

#include <gtest/gtest.h>

namespace pc::host {
namespace {

constexpr int64_t kMs = 1'000'000;

TEST(Pacer, LeadIsEmulatedTimeAheadOfHostTimeSinceTheStart) {
  Pacer pacer(1000 * kMs);
  EXPECT_EQ(pacer.Lead(5 * kMs, 1000 * kMs), 5 * kMs);
  EXPECT_EQ(pacer.Lead(5 * kMs, 1003 * kMs), 2 * kMs);
  EXPECT_EQ(pacer.Lead(5 * kMs, 1050 * kMs), -45 * kMs);
  EXPECT_EQ(pacer.HostTimeOf(7 * kMs), 1007 * kMs);
}

TEST(Pacer, FarBehindReanchorsInsteadOfRushing) {
  Pacer pacer(0);
  EXPECT_EQ(pacer.Lead(0, Pacer::kFarBehindNs), -Pacer::kFarBehindNs);  // at the edge: kept
  EXPECT_EQ(pacer.Lead(10 * kMs, 500 * kMs), 0);  // 490 ms behind: from here on, paced anew
  EXPECT_EQ(pacer.Lead(20 * kMs, 505 * kMs), 5 * kMs);
  EXPECT_EQ(pacer.HostTimeOf(20 * kMs), 510 * kMs);
}

// Fast forward: emulated time runs a whole multiple of the host's, and back at its own speed after.
TEST(Pacer, RunsAtAMultipleOfTheHostsSpeedAfterARebase) {
  Pacer pacer(0);
  pacer.Rebase(100 * kMs, 1000 * kMs, 20);
  EXPECT_EQ(pacer.Lead(300 * kMs, 1000 * kMs), 10 * kMs);  // 200 ms ahead is 10 ms of the host's
  EXPECT_EQ(pacer.Lead(300 * kMs, 1010 * kMs), 0);
  EXPECT_EQ(pacer.HostTimeOf(2100 * kMs), 1100 * kMs);
  pacer.Rebase(2100 * kMs, 1100 * kMs);
  EXPECT_EQ(pacer.Lead(2105 * kMs, 1100 * kMs), 5 * kMs);
}

}  // namespace
}  // namespace pc::host
