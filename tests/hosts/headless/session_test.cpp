// The headless session takes its turn only at the yields where something is due (the script's
// next line, the watch's reasons, the limit); the run must be the same as one that takes every
// yield.
#include "platform/hosts/headless/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hunt/program.h"
#include "platform/parts/clock.h"
#include "platform/parts/heap.h"
#include "platform/parts/speaker.h"
#include "platform/parts/video.h"
#include "tests/helpers/scratch_dir.h"
#include "tests/helpers/script.h"

namespace {

namespace fs = std::filesystem;

// Every line kind: the menu, a hunt with a shot by the mouse and keys, waits to the nanosecond,
// the tally and a shot of it.
constexpr const char* kScript =
    "clock 09:15:42.00\n"
    "until delay 500\n"
    "mouse 540 194\n"
    "wait 600\n"
    "key n\n"
    "until keywait\n"
    "mouse 200 150\n"
    "buttons 1\n"
    "until keywait\n"
    "buttons 0\n"
    "wait 1234.567891\n"
    "key up left m\n"
    "until keywait\n"
    "until keywait\n"
    "key esc\n"
    "until keywait\n"
    "shot tally.png\n"
    "close\n";

struct Outcome {
  int code = -1;
  int64_t end_ns = 0;
  std::vector<uint8_t> screen;
  std::vector<pc::ToneChange> tones;
  size_t heap = 0;
  std::string shot;
  uint64_t yields = 0, turns = 0;
};

Outcome RunHunt(bool watch_every_yield) {
  const fs::path dir = pc::testing::ScratchDir();
  pc::headless::Options options;
  options.machine.program_name = "hunt";
  options.machine.dir = SOURCE_DIR "/game";
  options.shot_dir = dir;
  if (watch_every_yield) options.watch = [](pc::Machine&, pc::YieldReason, uint32_t) {};
  pc::headless::Session session(options, pc::testing::ParseOrFail(kScript));
  Outcome outcome;
  outcome.code = session.Run([](pc::Machine& m) { hunt::Game(m).Run(); });
  const pc::Machine& m = session.machine();
  outcome.end_ns = m.clock.Now();
  outcome.screen.assign(m.video.pixels.begin(), m.video.pixels.end());
  outcome.tones = m.speaker.Record();
  outcome.heap = m.heap.Used();
  outcome.shot = pc::testing::ReadFile(dir / "tally.png");
  outcome.yields = m.Yields();
  outcome.turns = m.Turns();
  return outcome;
}

TEST(SessionTest, TakingOnlyTheTurnsItNeedsChangesNothingInTheRun) {
  const Outcome every = RunHunt(true), needed = RunHunt(false);
  EXPECT_EQ(every.code, 0);
  EXPECT_EQ(needed.code, every.code);
  EXPECT_EQ(needed.end_ns, every.end_ns);
  EXPECT_TRUE(needed.screen == every.screen);
  EXPECT_TRUE(needed.tones == every.tones);
  EXPECT_EQ(needed.heap, every.heap);
  EXPECT_FALSE(every.shot.empty());
  EXPECT_TRUE(needed.shot == every.shot);
  EXPECT_EQ(needed.yields, every.yields);
  EXPECT_EQ(every.turns, every.yields);
  EXPECT_LT(needed.turns * 100, needed.yields);
}

}  // namespace
