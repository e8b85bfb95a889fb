#include "platform/hosts/common/tone_synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace pc::host {
namespace {

constexpr int kRate = 48000;

int SignChanges(const std::vector<int16_t>& s, size_t from, size_t to) {
  int changes = 0;
  int last = 0;
  for (size_t i = from; i < to; ++i) {
    const int sign = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
    if (sign != 0 && last != 0 && sign != last) ++changes;
    if (sign != 0) last = sign;
  }
  return changes;
}

std::vector<int16_t> Samples(ToneSynth& synth, int count) {
  std::vector<int16_t> s(static_cast<size_t>(count));
  synth.Fill(s);
  return s;
}

TEST(ToneSynth, SquareWaveOfTheTonesFrequency) {
  for (uint16_t hz : {50, 440, 1000, 2000, 8000}) {
    ToneSynth synth(kRate);
    synth.SetTone(hz);
    const auto s = Samples(synth, kRate);  // one second
    EXPECT_NEAR(SignChanges(s, 0, s.size()), 2 * hz, 2) << hz;
  }
}

TEST(ToneSynth, ModerateLevelFadingInAndOut) {
  ToneSynth synth(kRate);
  EXPECT_EQ(Samples(synth, 100), std::vector<int16_t>(100, 0));  // silent until a tone
  synth.SetTone(1000);
  auto s = Samples(synth, kRate / 10);
  const size_t fade = static_cast<size_t>(ToneSynth::kFadeSeconds * kRate);
  EXPECT_LT(std::abs(s[0]), ToneSynth::kLevel / 4);
  for (size_t i = fade; i < s.size(); ++i) ASSERT_EQ(std::abs(s[i]), ToneSynth::kLevel) << i;
  EXPECT_LT(ToneSynth::kLevel, 32767 / 4);
  synth.SetTone(0);
  s = Samples(synth, kRate / 10);
  EXPECT_GT(std::abs(s[0]), ToneSynth::kLevel * 3 / 4);  // fades, does not cut
  for (size_t i = fade + 1; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
}

TEST(ToneSynth, PhaseRunsOnAcrossToneChanges) {
  // A change in the middle of a half period finishes it at the old length, starting no new edge.
  ToneSynth synth(kRate);
  synth.SetTone(1000);
  Samples(synth, 12);  // 12 of the 24 samples of a half period at 1000 Hz
  synth.SetTone(1001);
  auto b = Samples(synth, 10);
  for (int16_t v : b) EXPECT_GT(v, 0);
}

TEST(ToneSynth, TonesBeyondTheSampleRateAreSilent) {
  ToneSynth synth(kRate);
  synth.SetTone(30000);
  EXPECT_EQ(Samples(synth, 1000), std::vector<int16_t>(1000, 0));
}

}  // namespace
}  // namespace pc::host
