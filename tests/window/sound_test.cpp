// The speaker through SDL's disk audio driver: the fixture's tones, read back from the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/window/speaker_audio.h"
#include "tests/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

struct Segment {
  int hz = 0;  // 0 for silence
  int ms = 0;
};

// Cuts the samples into 10 ms pieces, measures each by its zero crossings, and joins neighbours of
// the same frequency. Pieces that straddle a change are dropped.
std::vector<Segment> Segments(const std::vector<int16_t>& samples) {
  constexpr int kPiece = pc::window::SpeakerAudio::kSampleRate / 100;
  std::vector<Segment> segments;
  for (size_t start = 0; start + kPiece <= samples.size(); start += kPiece) {
    int crossings = 0, loudest = 0;
    for (size_t i = start; i < start + kPiece; ++i) {
      loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
      if (i > start && (samples[i] > 0) != (samples[i - 1] > 0)) ++crossings;
    }
    const int hz = loudest < 100 ? 0 : crossings * 50;
    if (!segments.empty() && std::abs(segments.back().hz - hz) <= hz / 20 + 50) {
      segments.back().ms += 10;
    } else {
      segments.push_back({hz, 10});
    }
  }
  std::erase_if(segments, [](const Segment& s) { return s.ms < 30; });
  for (size_t i = 1; i < segments.size();) {  // rejoin what a dropped piece cut in two
    if (segments[i].hz == segments[i - 1].hz) {
      segments[i - 1].ms += segments[i].ms;
      segments.erase(segments.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  return segments;
}

TEST(Sound, TonesSoundInOrderForTheirRealTime) {
  const fs::path out = fs::path(testing::TempDir()) / "sound";
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path samples_file = out / "samples.raw";
  const int status = Shell("cd '" + out.string() +
                           "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                           samples_file.string() +
                           "' timeout 30 " WINDOW_FIXTURE " tones >stdout.txt 2>stderr.txt");
  ASSERT_EQ(status, 0) << ReadFile(out / "stderr.txt");
  const std::string raw = ReadFile(samples_file);
  ASSERT_GT(raw.size(), 0u) << "no samples written";
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);

  int loudest = 0;
  for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 2000);
  EXPECT_LT(loudest, 32767 / 3);  // a moderate volume

  std::vector<Segment> tones;
  for (const Segment& s : Segments(samples)) {
    if (s.hz != 0) tones.push_back(s);
  }
  ASSERT_EQ(tones.size(), 3u);
  const int expected[] = {1000, 2000, 1000};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(tones[i].hz, expected[i], expected[i] / 20) << "tone " << i;
    // Each lasts a Delay(300); the disk driver runs a little fast (it sleeps whole milliseconds a
    // buffer), so its files hold some 6 % more samples than real time.
    EXPECT_NEAR(tones[i].ms, 310, 40) << "tone " << i;
  }
}

}  // namespace
}  // namespace window_fixture
