// The speaker through SDL's disk audio driver: the fixture's tones, read back from the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/hosts/window/speaker_audio.h"
#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

struct Segment {
  int hz = 0;  // 0 for silence
  int ms = 0;
};

bool SameTone(int a, int b) {
  return a == b || (a != 0 && b != 0 && std::abs(a - b) <= a / 20);
}

// Cuts the samples into 10 ms pieces and measures each by its zero crossings (0 for silence). A
// piece unlike both its neighbours straddles a change and is dropped; runs of like pieces become
// segments, and segments under 30 ms are dropped too.
std::vector<Segment> Segments(const std::vector<int16_t>& samples) {
  constexpr int kPiece = pc::window::SpeakerAudio::kSampleRate / 100;
  std::vector<int> pieces;
  for (size_t start = 0; start + kPiece <= samples.size(); start += kPiece) {
    int crossings = 0, loudest = 0;
    for (size_t i = start; i < start + kPiece; ++i) {
      loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
      if (i > start && (samples[i] > 0) != (samples[i - 1] > 0)) ++crossings;
    }
    pieces.push_back(loudest < 100 ? 0 : crossings * 50);
  }
  std::vector<Segment> segments;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const bool like_before = i > 0 && SameTone(pieces[i - 1], pieces[i]);
    const bool like_after = i + 1 < pieces.size() && SameTone(pieces[i + 1], pieces[i]);
    if (!like_before && !like_after) continue;
    if (!segments.empty() && SameTone(segments.back().hz, pieces[i])) {
      segments.back().ms += 10;
    } else {
      segments.push_back({pieces[i], 10});
    }
  }
  std::erase_if(segments, [](const Segment& s) { return s.ms < 30; });
  for (size_t i = 1; i < segments.size();) {  // rejoin what a dropped segment cut in two
    if (SameTone(segments[i - 1].hz, segments[i].hz)) {
      segments[i - 1].ms += segments[i].ms;
      segments.erase(segments.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  return segments;
}

TEST(Sound, TonesSoundInOrderForTheirRealTime) {
  const fs::path out = ScratchDir();
  const fs::path samples_file = out / "samples.raw";
  const int status = Shell("cd '" + out.string() +
                           "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                           samples_file.string() +
                           "' timeout 30 " WINDOW_FIXTURE " tones >stdout.txt 2>stderr.txt")
                         .code;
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
  std::string heard;
  for (const Segment& s : Segments(samples)) {
    heard += " " + std::to_string(s.hz) + " Hz " + std::to_string(s.ms) + " ms,";
    if (s.hz != 0) tones.push_back(s);
  }
  ASSERT_EQ(tones.size(), 3u) << "heard:" << heard;
  const int expected[] = {1000, 2000, 1000};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(tones[i].hz, expected[i], expected[i] / 20) << "heard:" << heard;
    // Each lasts a Delay(300); the disk driver runs a little fast (it sleeps whole milliseconds a
    // buffer), so its files hold some 6 % more samples than real time.
    EXPECT_NEAR(tones[i].ms, 310, 40) << "heard:" << heard;
  }
  if (!HasFailure()) fs::remove_all(out);
}

}  // namespace
}  // namespace window_fixture
