#include "platform/script/replay_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hosts/headless/null_backend.h"
#include "platform/hosts/headless/session.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/clock.h"
#include "platform/script/script.h"
#include "tests/helpers/fixture_program.h"
#include "tests/helpers/scratch_dir.h"
#include "tests/helpers/script.h"

namespace pc::script {

namespace {

InputEvent Key(uint8_t code) {
  return {InputEvent::Kind::Key, code};
}
InputEvent Move(int x, int y) {
  InputEvent e{InputEvent::Kind::MouseMove};
  e.x = x;
  e.y = y;
  return e;
}
InputEvent Buttons(uint16_t b) {
  InputEvent e{InputEvent::Kind::MouseButtons};
  e.buttons = b;
  return e;
}

TEST(ReplayRecorder, WritesAPcrunScriptWithExactWaitsFromTheFirstYield) {
  ReplayRecorder r({9, 5, 7, 3}, "hunt", "window");
  r.Begin(1'000'000);
  r.Input(1'234'567'891, Key(0));
  r.Input(1'234'567'891, Key(72));  // the same moment: no wait between
  r.Input(1'300'000'000, Move(17, 479));
  r.Screenshot(1'300'000'000, "hunt-001.png");
  r.Input(2'300'000'001, Buttons(3));
  EXPECT_EQ(r.Script(),
            "# replay of hunt, recorded in the window; pcrun hunt --script FILE plays it\n"
            "clock 09:05:07.03\n"
            "wait 1233.567891\n"
            "key #0\n"
            "key #72\n"
            "wait 65.432109\n"
            "mouse 17 479\n"
            "shot hunt-001.png\n"
            "wait 1000.000001\n"
            "buttons 3\n");
  // Up to a moment: the run so far, which a video is made of, lasts until then.
  EXPECT_TRUE(r.Script(2'300'000'001).ends_with("buttons 3\n"));
  EXPECT_TRUE(r.Script(2'400'000'001).ends_with("buttons 3\nwait 100.000000\n"));
}

TEST(ReplayRecorder, ScriptParsesBackToTheSameInputAndTimes) {
  ReplayRecorder r({23, 59, 59, 99}, "aim", "page");
  r.Input(0, Move(5, 6));
  r.Input(999'999, Key(13));
  r.Input(3'000'000'000, Buttons(1));
  const script::Script script = pc::testing::ParseOrFail(r.Script());
  EXPECT_EQ(script.clock, (TimeOfDay{23, 59, 59, 99}));
  using K = script::Command::Kind;
  ASSERT_EQ(script.commands.size(), 5u);
  EXPECT_EQ(script.commands[0].kind, K::Mouse);
  EXPECT_EQ(script.commands[1].kind, K::Wait);
  EXPECT_EQ(script.commands[1].ns, 999'999);
  EXPECT_EQ(script.commands[2].codes, std::vector<uint8_t>{13});
  EXPECT_EQ(script.commands[3].ns, 3'000'000'000 - 999'999);
  EXPECT_EQ(script.commands[4].buttons, 1);
}

// Hands input over at chosen yields, as the window does, and records it as the window does: the
// recorded script, replayed headless, must show the same screen.
struct Poster {
  void AtYield(Machine& m, YieldReason why) {
    // Recorded time starts at the very first yield, even if that is a tick. Ticks are left out of
    // the count below.
    if (!begun_) recorder.Begin(m.clock.Now());
    begun_ = true;
    if (why == YieldReason::Tick) return;
    ++yields_;
    // Gives the event to the machine and to the recorder at the same yield, so the script has the
    // clock time at which the program could first see it.
    auto post = [&](const InputEvent& e) {
      m.Post(e);
      recorder.Input(m.clock.Now(), e);
    };
    if (yields_ == 40) post(Move(200, 150));
    if (yields_ == 41) post(Key('a'));
    if (yields_ == 300) {
      post(Key(0));
      post(Key(72));
    }
    if (yields_ == 301) post(Buttons(1));
    if (yields_ == 900) post(Key('p'));
    for (int at : {1000, 1037, 1111, 1234, 1400}) {  // the colours of these depend on the moment
      if (yields_ == at) post(Key('h'));
    }
    if (yields_ == 1500) {
      // The picture is taken before escape is posted, so it shows the screen that the key has not
      // touched yet.
      shot = EncodePng(ComposeScreenPicture(m));
      post(Key(27));
    }
    if (yields_ == 1600) post(Key('q'));  // the key that ends the program on the text screen
  }

  ReplayRecorder recorder{{12, 0, 30, 0}, "hunt", "window"};
  std::string shot;

 private:
  bool begun_ = false;
  int yields_ = 0;
};

TEST(ReplayRecorder, ReplayedHeadlessTheRecordGivesTheSameScreen) {
  Poster poster;
  headless::NullBackend backend;
  backend.on_yield = [&poster](Machine& m, YieldReason why, uint32_t) { poster.AtYield(m, why); };
  Machine machine(MachineConfig{}, backend);
  machine.Run([](Machine& m) { window_fixture::Main(m, window_fixture::Mode::Play); });
  // Without this, a run that never reached the picture would have nothing real to compare.
  ASSERT_FALSE(poster.shot.empty());

  std::string text = poster.recorder.Script();
  // The last key #27 is the escape posted with the picture. Inserting the shot right before that
  // line puts it after the wait that leads there, so the replay takes its picture at the same
  // emulated moment.
  const size_t escape = text.rfind("key #27");
  ASSERT_NE(escape, std::string::npos);
  text.insert(escape, "shot replayed.png\n");
  headless::Options options;
  options.shot_dir = pc::testing::ScratchDir();
  options.limit_ms = 60'000;
  headless::Session session(options, pc::testing::ParseOrFail(text));
  // Exit code 0 shows that the replayed q ended the program, not the 60-second limit.
  EXPECT_EQ(session.Run([](Machine& m) { window_fixture::Main(m, window_fixture::Mode::Play); }),
            0);
  EXPECT_EQ(pc::testing::ReadFile(options.shot_dir / "replayed.png"), poster.shot);
}

}  // namespace
}  // namespace pc::script
