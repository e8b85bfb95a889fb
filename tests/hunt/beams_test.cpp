#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/parts/speaker.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

// A button held through n menu passes, from the start of a pass's wait: n shots of its beam.
std::string MenuShots(int buttons, int n) {
  std::string script = "buttons " + std::to_string(buttons) + "\n";
  for (int i = 0; i < n; ++i) script += std::string(kNextPass);
  return script + "buttons 0\n";
}

std::string Repeat(const std::string& piece, int n) {
  std::string script;
  for (int i = 0; i < n; ++i) script += piece;
  return script;
}

// The credits' mouse report is the only 1 s wait after start-up.
constexpr std::string_view kToCredits = "until delay 1000\n";

struct LimitCase {
  const char* name;
  int menu_green, menu_blue;  // shots fired in the menu first
  int hunt_green;             // then space presses in a hunt, then the left button held
  bool credits;
  int16_t green_shots, blue_shots, green_ready, blue_ready;
};

class BeamLimitTest : public testing::TestWithParam<LimitCase> {};

// The hunt clears a beam's ready flag when its count equals the limit, menu shots included; both
// spent end the hunt in the credits. A count that passed its limit in the menu never equals it.
TEST_P(BeamLimitTest, SpentBeamsEndTheHuntInTheCredits) {
  const LimitCase& c = GetParam();
  const std::string script = std::string(kToMenu) + MenuShots(2, c.menu_green) +
                             MenuShots(1, c.menu_blue) + Press("n") +
                             Repeat(Press("space"), c.hunt_green) + "buttons 1\n";
  RunOptions options;
  options.limit_ms = 400'000;
  HuntRun run(script + (c.credits ? std::string(kToCredits) : "wait 60000\n") + "buttons 0\n" +
                  std::string(kClose),
              options);
  EXPECT_FALSE(run.limit_reached());
  const hunt::GameState& s = run.state();
  EXPECT_EQ(s.GreenBeamShots, c.green_shots);
  EXPECT_EQ(s.BlueBeamShots, c.blue_shots);
  EXPECT_EQ(s.GreenBeamReady, c.green_ready);
  EXPECT_EQ(s.BlueBeamReady, c.blue_ready);
  if (c.credits) {
    EXPECT_EQ(s.TargetVisible, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BeamLimitTest,
    testing::Values(LimitCase{"InTheHunt", 0, 0, 20, true, 20, 2000, 0, 0},
                    LimitCase{"MenuShotsCount", 5, 3, 15, true, 20, 2000, 0, 0},
                    LimitCase{"GreenPassedInTheMenu", 21, 0, 1, false, 22, 2000, 1, 0},
                    LimitCase{"SpaceAfterTheLimit", 0, 0, 25, true, 20, 2000, 0, 0}),
    [](const testing::TestParamInfo<LimitCase>& param) { return std::string(param.param.name); });

// Once both beams are spent, every later hunt ends right after its first monster, in the credits,
// and the credits return to the menu.
TEST(BeamLimit, LaterHuntsEndAtOnce) {
  RunOptions options;
  options.limit_ms = 400'000;
  const std::string spent = ToHunt() + Repeat(Press("space"), 20) + "buttons 1\n" +
                            std::string(kToCredits) + "buttons 0\nuntil keywait\n" + Press("esc");
  HuntRun run(spent + "until delay 500\nkey n\n" + std::string(kToCredits) + std::string(kClose),
              options);
  EXPECT_FALSE(run.limit_reached());
  EXPECT_EQ(run.state().ShownCount, 1);
  EXPECT_EQ(run.state().HitCount, 0);
  EXPECT_EQ(run.state().GreenBeamShots, 20);
  EXPECT_EQ(run.state().BlueBeamShots, 2000);
}

// Spent beams leave exclusive-or writing in force as the credits start; the mouse report's panel
// there is still drawn with the black edges it has at start-up, pixel for pixel (its frame and
// the box's border; the report inside is in the text style the hunt left).
TEST(BeamLimit, TheCreditsPanelAfterSpentBeamsIsTheStartUpPanel) {
  RunOptions options;
  options.limit_ms = 400'000;
  std::vector<std::vector<uint8_t>> panels;  // at each mouse report's wait
  std::vector<int16_t> write_modes;
  const Watch watch = [&](pc::YieldReason why, uint32_t ms, const hunt::GameState&,
                          pc::Machine& m) {
    if (why != pc::YieldReason::DelayBegins || ms != 1000) return;
    write_modes.push_back(m.graph.state().write_mode);
    std::vector<uint8_t>& panel = panels.emplace_back();
    for (int y = 2; y <= 49; ++y) {
      for (int x = 205; x <= 451; ++x) {
        const bool inside = x > 208 && x < 448 && y > 5 && y < 45;
        panel.push_back(inside ? 0 : m.video.Pixel(x, y));
      }
    }
  };
  HuntRun run(ToHunt() + Repeat(Press("space"), 20) + "buttons 1\n" + std::string(kToCredits) +
                  std::string(kClose),
              options, watch);
  EXPECT_FALSE(run.limit_reached());
  EXPECT_EQ(write_modes, (std::vector<int16_t>{pc::CopyPut, pc::XORPut}));
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0], panels[1]);
  EXPECT_EQ(panels[1][(46 - 2) * 247 + (300 - 205)], 0);  // the bottom face's black top edge
}

struct ToneCase {
  const char* key;
  std::vector<uint16_t> tones;
  std::vector<int64_t> gaps_ms;  // between the changes
};

class BeamToneTest : public testing::TestWithParam<ToneCase> {};

// The green beam's tune is paced by its waits; the blue one's only by its drawing.
TEST_P(BeamToneTest, PlaysItsTune) {
  HuntRun run(ToHunt() + Press(GetParam().key) + std::string(kClose));
  const std::vector<pc::ToneChange>& record = run.machine().speaker.Record();
  ASSERT_GE(record.size(), GetParam().tones.size());
  const auto first = record.end() - static_cast<long>(GetParam().tones.size());
  for (size_t i = 0; i < GetParam().tones.size(); ++i) {
    EXPECT_EQ(first[static_cast<long>(i)].hz, GetParam().tones[i]) << i;
  }
  for (size_t i = 0; i < GetParam().gaps_ms.size(); ++i) {
    const int64_t gap = first[static_cast<long>(i + 1)].at_ns - first[static_cast<long>(i)].at_ns;
    EXPECT_NEAR(gap / 1'000'000, GetParam().gaps_ms[i], 20) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Beams, BeamToneTest,
                         testing::Values(ToneCase{"space", {1000, 2000, 1000, 0}, {400, 400, 200}},
                                         ToneCase{"m", {100, 200, 100, 0}, {5, 5, 5}}));

struct StyleCase {
  std::string keys;
  uint16_t line_style, thickness;
  int16_t write_mode;
};

class InheritedStyleTest : public testing::TestWithParam<StyleCase> {};

// What the beams leave in force: XOR writing for good, the green beam's solid thin line; the blue
// beam draws in whatever it finds, a spawn's dashes at first.
TEST_P(InheritedStyleTest, StaysAfterTheBeam) {
  HuntRun run(ToHunt() + GetParam().keys + std::string(kClose));
  const pc::Graph::State& g = run.machine().graph.state();
  EXPECT_EQ(g.line_style, GetParam().line_style);
  EXPECT_EQ(g.thickness, GetParam().thickness);
  EXPECT_EQ(g.write_mode, GetParam().write_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, InheritedStyleTest,
    testing::Values(StyleCase{"", pc::DashedLn, pc::NormWidth, pc::CopyPut},
                    StyleCase{Press("m"), pc::DashedLn, pc::NormWidth, pc::XORPut},
                    StyleCase{Press("space"), pc::SolidLn, pc::NormWidth, pc::XORPut},
                    StyleCase{Press("space") + Press("m"), pc::SolidLn, pc::NormWidth,
                              pc::XORPut}));

}  // namespace
}  // namespace hunt_test
