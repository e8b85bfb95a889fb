// VERIFY stays on in every build and names the broken condition.
#include "platform/machine/verify.h"

#include <gtest/gtest.h>

namespace pc::testing {
namespace {

TEST(VerifyDeathTest, ABrokenConditionStopsTheProcessNamingIt) {
  const int width = 641;
  EXPECT_DEATH(VERIFY(width <= 640), "VERIFY\\(width <= 640\\) failed");
  VERIFY(width > 640);
}

}  // namespace
}  // namespace pc::testing
