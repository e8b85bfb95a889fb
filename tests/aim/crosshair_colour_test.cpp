// The colour the crosshair shows through its whole cycle: F5 raises the colour number by one, the
// board shows it at the next key, and the library draws its low 4 bits, so the crosshair goes
// light blue (9) to white (15), wraps to black (0) and comes round to light blue again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/aim/practice_run.h"

namespace aim_test {
namespace {

TEST(CrosshairColour, FollowsEachRaiseAtTheNextKeyAndWrapsPast15) {
  for (int raises = 0; raises <= 17; ++raises) {
    std::string script = Answer("-1");
    for (int i = 0; i < raises; ++i) script += Press("f5");
    script += Press("x");  // a key that changes nothing, so that the board shows the last raise
    PracticeRun run(script + std::string(kClose));
    ASSERT_EQ(run.exit_code(), 0);
    const aim::PracticeState& p = run.state();
    ASSERT_EQ(p.AimColour, 9 + raises);
    // A point on each arm of the cross, past the ring; the first that no disc covers is read.
    const int points[][2] = {
        {p.AimX + 43, p.AimY}, {p.AimX - 43, p.AimY}, {p.AimX, p.AimY + 23}, {p.AimX, p.AimY - 23}};
    bool read = false;
    for (const auto& [x, y] : points) {
      if (p.DiscShown == 1 && std::abs(x - p.DiscX) <= 21 && std::abs(y - p.DiscY) <= 21) continue;
      EXPECT_EQ(run.Pixel(x, y), (9 + raises) % 16) << raises << " raises, at " << x << "," << y;
      read = true;
      break;
    }
    EXPECT_TRUE(read) << raises << " raises: a disc covers every arm";
  }
}

}  // namespace
}  // namespace aim_test
