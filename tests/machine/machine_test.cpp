// The machine around a program: its end, the run-time error stop, the yields and input delivery.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/machine/costs.h"
#include "platform/parts/clock.h"
#include "platform/parts/console.h"
#include "platform/parts/heap.h"
#include "platform/parts/keyboard.h"
#include "platform/parts/mouse.h"
#include "platform/parts/speaker.h"
#include "tests/helpers/scratch_dir.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

// Small programs run on a Machine, and the tests check what surrounds them: the exit code Run
// gives, the stops that end a program early, and the moments at which the backend gets a turn.
// Most programs are lambdas passed to Run, while other tests call Spend, Yield and Post directly.
// Time is counted in emulated nanoseconds that the calls themselves advance, so expected counts
// and times can be exact. Posted input is held until a yield that takes input, such as a Poll, and
// a Tick is not one.
TEST(MachineTest, ExitCodes) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  EXPECT_EQ(m.Run([](Machine&) {}), 0);

  Machine nested(MachineConfig{}, backend);
  bool cleaned_up = false;
  const int code = nested.Run([&](Machine& mm) {
    struct CleanUp {
      bool& done;
      ~CleanUp() { done = true; }
    } clean_up{cleaned_up};
    // Halt is called one call deeper than clean_up, so it has to unwind through both frames. If it
    // ended the program any other way, the destructor would not run and cleaned_up would stay
    // false.
    [&] { mm.Halt(3); }();
  });
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(cleaned_up);
}

// An exception that is not the program's own end must reach the caller of Run instead of being
// turned into an exit code.
TEST(MachineTest, OtherExceptionsPassThrough) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  EXPECT_THROW(m.Run([](Machine&) { throw std::runtime_error("host fault"); }), std::runtime_error);
}

// Each cause of the stop, made the way a program meets it.
struct StopCase {
  const char* name;
  int code;
  const char* line;
  std::function<void(Program&, const std::filesystem::path&)> cause;
};

class RunErrorTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(RunErrorTest, WritesTheLineAndEndsWithTheCode) {
  const StopCase& c = GetParam();
  const auto dir = ScratchDir();
  // Three bytes, so that the ShortFile case, which asks for four, comes up one short.
  WriteFile(dir / "short.bin", "abc");
  std::ostringstream out;
  MachineConfig config;
  config.dir = dir;
  config.console_out = &out;
  // Small enough that the HeapExhausted loop soon fails: four blocks of 1000 bytes are the most
  // that 4096 can hold.
  config.heap_bytes = 4096;
  // The typed line is for BadNumber, whose ReadInteger cannot take "abc" as a number; the other
  // causes do not read it.
  ScriptedRun run("type abc\nkey enter", 2'000, config);
  EXPECT_EQ(run.Run([&](Program& p) { c.cause(p, dir); }), c.code);
  // The end alone is compared, because the echo of typed text can stand before the error line.
  EXPECT_TRUE(out.str().ends_with(std::string(c.line) + "\n")) << out.str();
  EXPECT_TRUE(run.machine().console.Transcript().ends_with(std::string(c.line) + "\n"));
}

// The offset in each line is the exit code in hexadecimal: 106 is 006A, 100 is 0064 and 203 is
// 00CB.
INSTANTIATE_TEST_SUITE_P(
    Causes, RunErrorTest,
    ::testing::Values(StopCase{"BadNumber", 106, "Runtime error 106 at 0000:006A.",
                               [](Program& p, const auto&) { p.ReadInteger(); }},
                      StopCase{"ShortFile", 100, "Runtime error 100 at 0000:0064.",
                               [](Program& p, const auto&) {
                                 Machine& m = p.machine();
                                 File f;
                                 // A failed ASSERT leaves just this lambda, so the program would
                                 // then end normally and the exit code check would fail as well.
                                 ASSERT_TRUE(m.files.Open(f, "short.bin"));
                                 std::vector<uint8_t> buffer(4);
                                 m.files.BlockRead(f, buffer);
                               }},
                      StopCase{"HeapExhausted", 203, "Runtime error 203 at 0000:00CB.",
                               [](Program& p, const auto&) {
                                 Machine& m = p.machine();
                                 // The loop has no exit of its own; the run-time error from GetMem
                                 // is what ends it.
                                 for (;;) m.heap.GetMem(1000);
                               }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MachineTest, SilencesTheSpeakerAndFlushesAtTheEnd) {
  RecordingBackend backend;
  std::ostringstream out;
  MachineConfig config;
  config.console_out = &out;
  config.record_tones = true;
  Machine m(config, backend);
  m.Run([](Machine& mm) {
    // The tone is left sounding on purpose: the 0 Hz entry expected below has to come from the end
    // of the run, making two records, 440 and then 0.
    mm.speaker.Sound(440);
    mm.console.Write("bye");
    mm.Halt(0);
  });
  EXPECT_EQ(m.speaker.Tone(), 0);
  ASSERT_EQ(m.speaker.Record().size(), 2u);
  EXPECT_EQ(m.speaker.Record().back().hz, 0);
  EXPECT_EQ(backend.tones.back().hz, 0);
  EXPECT_EQ(out.str(), "bye");
}

TEST(MachineTest, SpendYieldsATickEachMillisecond) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  // 10,000 calls of 1,000 ns make 10,000,000 ns, and a Tick at each full millisecond gives 10
  // turns. The total is also 10, so no other kind of yield took place.
  for (int i = 0; i < 10'000; ++i) m.Spend(1'000);  // 10 ms of work
  EXPECT_EQ(backend.Count(YieldReason::Tick), 10);
  EXPECT_EQ(static_cast<int>(backend.turns.size()), 10);
}

TEST(MachineTest, InputPostedAtATickWaitsForTheNextPoll) {
  RecordingBackend backend;
  backend.on_yield = [](Machine& m, YieldReason why, uint32_t) {
    // The time limit keeps this to one key: Spend stops at 1.5 ms, so the Tick at 1 ms is the one
    // that posts.
    if (why == YieldReason::Tick && m.clock.Now() < 2'000'000) {
      m.Post(InputEvent{.kind = InputEvent::Kind::Key, .code = 'k'});
    }
  };
  Machine m(MachineConfig{}, backend);
  m.Spend(1'500'000);
  EXPECT_TRUE(m.keyboard.Empty());
  m.Yield(YieldReason::Poll);
  EXPECT_EQ(m.keyboard.Waiting(), 1u);
}

// A backend that wants its next turn only from 5 ms on, and at any key wait.
class LaterBackend final : public headless::NullBackend {
 public:
  void Yield(Machine& m, YieldReason why, uint32_t ms) override {
    // This test has to come before the push_back, as the empty list is what marks the first turn.
    if (turns_at.empty()) m.Post(InputEvent{.kind = InputEvent::Kind::Key, .code = 'k'});
    turns_at.push_back(m.clock.Now());
    NullBackend::Yield(m, why, ms);
    // SetAll overwrites the time for every reason, so the exception for KeyWait must be set after
    // it. Both follow the base class's Yield, so they stand whatever it does.
    next_turns_.SetAll(5'000'000);
    next_turns_.Set(YieldReason::KeyWait, 0);
  }
  std::vector<int64_t> turns_at;
};

TEST(MachineTest, TheBackendIsPassedOverUntilItsNextTurnAndInputStillArrives) {
  LaterBackend backend;
  Machine m(MachineConfig{}, backend);
  m.Spend(1'000'000);  // a Tick: the first turn posts a key
  m.Yield(YieldReason::Poll);
  EXPECT_EQ(m.keyboard.Waiting(), 1u);
  m.Spend(2'000'000);
  m.Yield(YieldReason::KeyWait);
  m.Spend(3'000'000);
  // The Tick at 1 ms is the first turn. The Poll at 1 ms and the Tick at 3 ms fall before 5 ms and
  // are passed over, though the Poll still delivers the key. The KeyWait at 3 ms is let through,
  // and so is the Tick at 6 ms: five yields, three turns.
  EXPECT_EQ(backend.turns_at, (std::vector<int64_t>{1'000'000, 3'000'000, 6'000'000}));
  EXPECT_EQ(m.Yields(), 5u);
  EXPECT_EQ(m.Turns(), 3u);
}

TEST(MachineTest, InputArrivesInTheOrderPosted) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  m.Post(InputEvent{.kind = InputEvent::Kind::MouseMove, .x = 10, .y = 20});
  m.Post(InputEvent{.kind = InputEvent::Kind::Key, .code = 'a'});
  m.Post(InputEvent{.kind = InputEvent::Kind::MouseMove, .x = 30, .y = 40});
  m.Post(InputEvent{.kind = InputEvent::Kind::MouseButtons, .buttons = 2});
  m.Post(InputEvent{.kind = InputEvent::Kind::Key, .code = 'b'});
  // One Poll delivers all five events. The later mouse move replaces the earlier position, while
  // the keys queue up in order.
  m.Yield(YieldReason::Poll);
  EXPECT_EQ(m.mouse.X(), 30);
  EXPECT_EQ(m.mouse.Y(), 40);
  EXPECT_EQ(m.mouse.Buttons(), 2);
  EXPECT_EQ(m.keyboard.ReadKey(), 'a');
  EXPECT_EQ(m.keyboard.ReadKey(), 'b');
}

// Replays find their moment by the time of a yield, so no two yields where input may arrive
// share a nanosecond.
TEST(MachineTest, NoTwoInputYieldsAtTheSameTime) {
  RecordingBackend backend;
  int turn = 0;
  backend.on_yield = [&](Machine& m, YieldReason why, uint32_t) {
    // The count rises at key waits alone, since && stops at other reasons. Two waits in a row go
    // unanswered before the third gets its key, so repeated KeyWait yields are compared too.
    if (why == YieldReason::KeyWait && ++turn % 3 == 0) {
      m.Post(InputEvent{.kind = InputEvent::Kind::Key, .code = 'x'});
    }
  };
  Machine m(MachineConfig{}, backend);
  m.Run([](Machine& mm) {
    Program p(mm);
    Registers r;
    for (int i = 0; i < 5; ++i) {
      p.KeyPressed();
      p.ReadKey();
      // Even a Delay of zero must move the clock on, or the next Delay would begin at the same
      // nanosecond.
      p.Delay(0);
      p.Delay(2);
      p.Intr(0x33, r);
      p.Intr(0x33, r);
      p.ReadKey();
    }
  });
  int64_t last = -1;
  for (const auto& t : backend.turns) {
    // Ticks deliver no input, so they may share a time with another yield.
    if (t.why == YieldReason::Tick) continue;
    EXPECT_GT(t.at_ns, last);
    last = t.at_ns;
  }
}

}  // namespace
}  // namespace pc::testing
