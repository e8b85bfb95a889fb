// The keyboard buffer as the programs read it.
#include "platform/parts/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/parts/clock.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

// The script's keys give twelve codes: a, B, the characters 1 and ;, #200 and esc give one each,
// while up, f1 and alt+d give a 0 and then a scan code. The loop reads exactly that many, since a
// thirteenth read would wait until the session's limit.
TEST(KeyboardTest, CodesComeInTheOrderTypedWithExtendedKeysAsTwo) {
  ScriptedRun run("key a B up f1 alt+d\ntype 1;\nkey #200 esc");
  std::vector<int> codes;
  run.Run([&](Program& p) {
    for (int i = 0; i < 12; ++i) codes.push_back(p.ReadKey());
  });
  EXPECT_EQ(codes, (std::vector<int>{'a', 'B', 0, 72, 0, 59, 0, 32, '1', ';', 200, 27}));
}

TEST(KeyboardTest, KeyPressedDoesNotTake) {
  ScriptedRun run("key x");
  run.Run([](Program& p) {
    EXPECT_TRUE(p.KeyPressed());
    EXPECT_TRUE(p.KeyPressed());
    EXPECT_EQ(p.ReadKey(), 'x');
    EXPECT_FALSE(p.KeyPressed());
  });
}

TEST(KeyboardTest, ReadKeyWaitsInEmulatedTime) {
  ScriptedRun run("wait 300\nkey z");
  run.Run([](Program& p) {
    EXPECT_EQ(p.ReadKey(), 'z');
    EXPECT_GE(p.machine().clock.NowMs(), 300.0);
    // The upper bound shows that the wait ends with the key's arrival and not at some later,
    // coarser step.
    EXPECT_LT(p.machine().clock.NowMs(), 301.0);
  });
}

TEST(KeyboardTest, AnIdleReadKeyReachesTheLimit) {
  ScriptedRun run("", 250);
  EXPECT_EQ(run.Run([](Program& p) { p.ReadKey(); }), 124);
  EXPECT_TRUE(run.session.LimitReached());
  EXPECT_GE(run.machine().clock.NowMs(), 250.0);
}

TEST(KeyboardTest, UntilKeyWaitActsWhenTheBufferIsFoundEmpty) {
  // The first key is there before the program looks; the second comes only once it has looked
  // and found nothing.
  ScriptedRun run("key a\nuntil keywait\nkey b");
  run.Run([](Program& p) {
    EXPECT_TRUE(p.KeyPressed());
    EXPECT_EQ(p.ReadKey(), 'a');
    // The b is not in the buffer yet. The next KeyPressed finds it empty, which releases the
    // script, and that same call already answers true.
    EXPECT_EQ(p.machine().keyboard.Waiting(), 0u);
    EXPECT_TRUE(p.KeyPressed());
    EXPECT_EQ(p.ReadKey(), 'b');
  });
}

}  // namespace
}  // namespace pc::testing
