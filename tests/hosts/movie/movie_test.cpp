// Movies and sound of a run, read back as a person would: pcrun writes them, ffmpeg decodes each
// frame to RGB (compared by checksum with the shots the script took) and ffprobe tells the
// streams. The times come from the speaker's record of the same run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/hosts/movie/recording.h"
#include "platform/hosts/movie/wav_header.h"
#include "tests/helpers/scratch_dir.h"
#include "tests/helpers/shell.h"

namespace {

namespace fs = std::filesystem;

using Outcome = pc::testing::ShellOutcome;
using pc::testing::Shell;

// A decoded frame: when it shows, for how long, and the checksum of its RGB pixels.
struct Picture {
  double at = 0, lasts = 0;
  std::string md5;
};

// Every frame of a movie as it is shown, through ffmpeg's framemd5 of RGB24 pictures.
std::vector<Picture> Frames(const fs::path& movie) {
  const Outcome decoded = Shell("ffmpeg -v error -i '" + movie.string() +
                                "' -map 0:v -fps_mode passthrough -pix_fmt rgb24 -f framemd5 -");
  std::vector<Picture> frames;
  std::istringstream lines(decoded.out);
  std::string line;
  double unit = 0;
  while (std::getline(lines, line)) {
    int num = 0, den = 0;
    if (std::sscanf(line.c_str(), "#tb 0: %d/%d", &num, &den) == 2) unit = double(num) / den;
    if (line.empty() || line[0] == '#') continue;
    long long dts = 0, pts = 0, duration = 0, size = 0;
    char md5[64] = {};
    if (std::sscanf(line.c_str(), "0, %lld, %lld, %lld, %lld, %63s", &dts, &pts, &duration, &size,
                    md5) == 5) {
      frames.push_back({pts * unit, duration * unit, md5});
    }
  }
  // A frame lasts until the next one; framemd5's durations are those of the output's frame rate.
  for (size_t i = 0; i + 1 < frames.size(); ++i) frames[i].lasts = frames[i + 1].at - frames[i].at;
  return frames;
}

std::string ShotMd5(const fs::path& png) {
  const std::vector<Picture> frames = Frames(png);
  return frames.size() == 1 ? frames[0].md5 : "no picture";
}

// The frame showing at `t` seconds.
std::string FrameAt(const std::vector<Picture>& frames, double t) {
  std::string md5 = "none";
  for (const Picture& p : frames) {
    if (p.at <= t) md5 = p.md5;
  }
  return md5;
}

// The speaker's record: (seconds, Hz) a change.
std::vector<std::pair<double, int>> Tones(const fs::path& file) {
  std::vector<std::pair<double, int>> tones;
  std::ifstream in(file);
  double ms = 0;
  int hz = 0;
  while (in >> ms >> hz) tones.emplace_back(ms / 1000, hz);
  return tones;
}

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pc::movie::MoviesBuiltIn()) GTEST_SKIP() << "pcrun was built without movies";
    if (Shell("command -v ffmpeg && command -v ffprobe").code != 0) {
      GTEST_SKIP() << "ffmpeg is not installed";
    }
    dir_ = pc::testing::ScratchDir();
  }

  // Runs pcrun in the scratch folder with a script and further arguments.
  Outcome Pcrun(const std::string& program, const std::string& script, const std::string& args) {
    pc::testing::WriteFile(dir_ / "script.txt", script);
    return Shell("cd '" + dir_.string() + "' && " + PCRUN + " " + program +
                 " --script script.txt " + args + " 2>stderr.txt");
  }

  fs::path dir_;
};

// A practice of one shot: shots of the beams (the first 300 ms of the shot) and of the cleared
// board as the 1000 Hz tone starts; the tone's time is in the speaker's record.
constexpr const char* kOneShot =
    "until keywait\n"
    "key space\n"
    "until keywait\n"
    "type 5\n"
    "key enter\n"
    "until keywait\n"
    "key right right space\n"
    "until delay 300\n"
    "shot beams.png\n"
    "until delay 300\n"
    "until delay 300\n"
    "shot cleared.png\n"
    "wait 2000\n"
    "key esc\n"
    "until keywait\n"
    "key esc\n";

TEST_F(MovieTest, TheGifAndTheWebmShowTheShotsAtTheirMoments) {
  for (const char* movie : {"run.gif", "run.webm"}) {
    SCOPED_TRACE(movie);
    ASSERT_EQ(Pcrun("aim", kOneShot, std::string("--tones tones.txt --movie ") + movie).code, 0);
    const auto tones = Tones(dir_ / "tones.txt");
    ASSERT_GE(tones.size(), 3u);
    const double tone = tones[2].first;  // after the logo's hum and its end
    ASSERT_EQ(tones[2].second, 1000);
    const std::vector<Picture> frames = Frames(dir_ / movie);
    const std::string beams = ShotMd5(dir_ / "beams.png"), cleared = ShotMd5(dir_ / "cleared.png");
    ASSERT_NE(beams, cleared);
    EXPECT_EQ(FrameAt(frames, tone - 0.45), beams);
    EXPECT_EQ(FrameAt(frames, tone + 0.15), cleared);
  }
}

// The hunt's intro flashes the background white for 200 ms by the palette alone: the GIF shows it
// from its moment for its length, in its exact colours, between two frames of the dark screen.
TEST_F(MovieTest, TheGifShowsAPaletteFlashForItsLength) {
  const std::string script =
      "until delay 500\n"
      "key n\n"
      "until delay 200\n"
      "shot flash.png\n"
      "until delay 200\n"
      "shot dark.png\n"
      "wait 100\n"
      "close\n";
  ASSERT_EQ(Pcrun("hunt", script, "--dir " SOURCE_DIR "/game --movie run.gif").code, 0);
  const std::vector<Picture> frames = Frames(dir_ / "run.gif");
  const std::string flash = ShotMd5(dir_ / "flash.png"), dark = ShotMd5(dir_ / "dark.png");
  ASSERT_NE(flash, dark);
  size_t i = 0;
  while (i < frames.size() && frames[i].md5 != flash) ++i;
  ASSERT_LT(i, frames.size()) << "no frame shows the flash";
  ASSERT_GT(i, 0u);
  ASSERT_LT(i + 1, frames.size());
  EXPECT_NEAR(frames[i].lasts, 0.2, 0.021);
  EXPECT_EQ(frames[i - 1].md5, dark);
  EXPECT_EQ(frames[i + 1].md5, dark);
}

double Probe(const fs::path& movie, const std::string& entries) {
  const Outcome probe = Shell("ffprobe -v error -of default=nw=1:nk=1 -show_entries " + entries +
                              " '" + movie.string() + "'");
  return std::atof(probe.out.c_str());
}

// The entries of a stream ("v" or "a") that ffprobe shows, one a line.
std::string ProbeText(const fs::path& movie, const std::string& stream,
                      const std::string& entries) {
  Outcome probe = Shell("ffprobe -v error -of default=nw=1:nk=1 -select_streams " + stream +
                        " -show_entries " + entries + " '" + movie.string() + "'");
  while (!probe.out.empty() && probe.out.back() == '\n') probe.out.pop_back();
  return probe.out;
}

// "HH:MM:SS.sss" of a Matroska stream's DURATION tag, in seconds.
double StreamSeconds(const fs::path& movie, const std::string& stream) {
  const std::string text = ProbeText(movie, stream, "stream_tags=DURATION");
  int h = 0, m = 0;
  double s = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%lf", &h, &m, &s) != 3) return 0;
  return h * 3600 + m * 60 + s;
}

TEST_F(MovieTest, TheVideosAre640x480WithSoundAsLongAsTheRun) {
  ASSERT_EQ(Pcrun("aim", kOneShot, "--tones tones.txt --movie run.gif").code, 0);
  double run = 0;
  for (const Picture& p : Frames(dir_ / "run.gif")) run = p.at + p.lasts;
  const double last_tone = Tones(dir_ / "tones.txt").back().first;
  ASSERT_GT(run, last_tone);

  ASSERT_EQ(Pcrun("aim", kOneShot, "--movie run.webm").code, 0);
  const fs::path webm = dir_ / "run.webm";
  EXPECT_EQ(ProbeText(webm, "v", "stream=codec_name,width,height"), "vp9\n640\n480");
  EXPECT_EQ(ProbeText(webm, "a", "stream=codec_name,sample_rate"), "opus\n48000");
  EXPECT_NEAR(StreamSeconds(webm, "v"), run, 0.05);
  EXPECT_NEAR(StreamSeconds(webm, "a"), run, 0.05);

  ASSERT_EQ(Pcrun("aim", kOneShot, "--movie run.mp4").code, 0);
  const fs::path mp4 = dir_ / "run.mp4";
  EXPECT_EQ(ProbeText(mp4, "v", "stream=codec_name,width,height"), "h264\n640\n480");
  EXPECT_EQ(ProbeText(mp4, "a", "stream=codec_name"), "aac");
  EXPECT_NEAR(Probe(mp4, "format=duration"), run, 0.1);
}

uint32_t Little32(const std::string& data, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<uint8_t>(data[at + i]);
  return v;
}

// The samples of a 16-bit mono WAV file, found by its chunks.
std::vector<int16_t> WavSamples(const fs::path& file, int& rate) {
  const std::string data = pc::testing::ReadFile(file);
  std::vector<int16_t> samples;
  if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) {
    return samples;
  }
  for (size_t at = 12; at + 8 <= data.size(); at += 8 + Little32(data, at + 4)) {
    const std::string id = data.substr(at, 4);
    if (id == "fmt ") rate = static_cast<int>(Little32(data, at + 12));
    if (id != "data") continue;
    for (size_t i = at + 8; i + 1 < data.size(); i += 2) {
      samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(data[i]) |
                                             static_cast<uint8_t>(data[i + 1]) << 8));
    }
    break;
  }
  return samples;
}

// A sound past 4 GiB is RF64: its sizes move to the ds64 chunk, which a shorter one keeps as JUNK.
TEST(WavHeaderTest, IsRiffUntilItsSizesPass32BitsThenRf64) {
  const std::string riff = pc::movie::WavHeader(96000);
  ASSERT_EQ(riff.size(), pc::movie::kWavHeaderBytes);
  EXPECT_EQ(riff.substr(0, 16),
            std::string("RIFF") + std::string("\x48\x77\x01\x00", 4) + "WAVEJUNK");
  EXPECT_EQ(Little32(riff, 76), 96000u);

  const uint64_t past = 0xFFFFFFFFull - 72 + 2;
  for (uint64_t bytes : {past - 2, past}) {
    const std::string header = pc::movie::WavHeader(bytes);
    SCOPED_TRACE(bytes);
    ASSERT_EQ(header.size(), pc::movie::kWavHeaderBytes);
    const bool rf64 = bytes == past;
    EXPECT_EQ(header.substr(0, 4), rf64 ? "RF64" : "RIFF");
    EXPECT_EQ(header.substr(12, 4), rf64 ? "ds64" : "JUNK");
    EXPECT_EQ(Little32(header, 4), rf64 ? 0xFFFFFFFFu : bytes + 72);
    EXPECT_EQ(header.substr(72, 4), "data");
    EXPECT_EQ(Little32(header, 76), rf64 ? 0xFFFFFFFFu : bytes);
    if (rf64) {
      const auto little64 = [&](size_t at) {
        return Little32(header, at) | uint64_t{Little32(header, at + 4)} << 32;
      };
      EXPECT_EQ(little64(20), bytes + 72);  // the RIFF size
      EXPECT_EQ(little64(28), bytes);       // the data size
      EXPECT_EQ(little64(36), bytes / 2);   // samples
    }
  }
}

// The frequency of a square wave from its rising edges between two times, 0 for silence.
double Frequency(const std::vector<int16_t>& samples, int rate, double from, double to) {
  const size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
  int rises = 0;
  bool any = false;
  for (size_t i = a + 1; i < b && i < samples.size(); ++i) {
    any = any || samples[i] != 0;
    if (samples[i - 1] < 0 && samples[i] >= 0) ++rises;
  }
  return any ? rises / (to - from) : 0;
}

TEST_F(MovieTest, TheShotsTonesAreInTheWavAtTheirTimes) {
  ASSERT_EQ(Pcrun("aim", kOneShot, "--tones tones.txt --wav run.wav").code, 0);
  int rate = 0;
  const std::vector<int16_t> samples = WavSamples(dir_ / "run.wav", rate);
  ASSERT_EQ(rate, 48000);
  const auto tones = Tones(dir_ / "tones.txt");
  ASSERT_GE(tones.size(), 6u);
  // The logo's hum ends, then silence until the shot's 1000, 2000 and 1000 Hz, then silence.
  EXPECT_EQ(Frequency(samples, rate, tones[1].first + 0.01, tones[2].first - 0.001), 0);
  for (size_t i = 2; i + 1 < tones.size(); ++i) {
    SCOPED_TRACE(tones[i].second);
    EXPECT_NEAR(Frequency(samples, rate, tones[i].first + 0.003, tones[i + 1].first),
                tones[i].second, tones[i].second * 0.01);
  }
  EXPECT_EQ(Frequency(samples, rate, tones.back().first + 0.01, samples.size() / double(rate)), 0);
}

// A write that fails during the run (here past the file size limit) ends pcrun with 125 and a line
// naming the file, and leaves no file: the movie was written under a temporary name.
TEST_F(MovieTest, AMovieThatCannotBeFinishedLeavesNoFile) {
  for (const char* movie : {"run.gif", "run.webm", "run.mp4", "run.wav"}) {
    SCOPED_TRACE(movie);
    pc::testing::WriteFile(dir_ / "script.txt", kOneShot);
    const Outcome run =
        Shell("cd '" + dir_.string() + "' && (trap '' XFSZ; ulimit -f 16; " + PCRUN +
              " aim --script script.txt --" +
              (std::string(movie) == "run.wav" ? "wav " : "movie ") + movie + ") 2>&1 >/dev/null");
    EXPECT_EQ(run.code, 125);
    EXPECT_TRUE(run.out.starts_with(std::string("pcrun: cannot write ") + movie + ": ")) << run.out;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
  }
}

// On a full disk (a small file system of its own) the run ends at the first write that fails,
// with the system's reason, and leaves nothing: the shot a minute in is never taken. FFmpeg's MP4
// muxer holds the movie's data until the end, so there the first write, and its failure, is at
// the end.
TEST_F(MovieTest, OnAFullDiskTheRunEndsAtTheFirstFailedWrite) {
  pc::testing::WriteFile(dir_ / "script.txt", "wait 60000\nshot late.png\n");
  fs::create_directory(dir_ / "disk");
  // Some containers forbid a user's own mount namespace; a full disk cannot be made there.
  if (Shell("cd '" + dir_.string() +
            "/disk' && unshare --mount --map-root-user mount -t tmpfs -o size=32k tmpfs . "
            "2>/dev/null")
          .code != 0) {
    GTEST_SKIP() << "no small file system can be mounted here";
  }
  for (const char* movie : {"run.gif", "run.webm", "run.wav", "run.mp4"}) {
    SCOPED_TRACE(movie);
    const std::string option = std::string(movie) == "run.wav" ? "--wav " : "--movie ";
    const Outcome run =
        Shell("cd '" + dir_.string() +
              "/disk' && unshare --mount --map-root-user sh -c 'mount -t tmpfs -o size=32k tmpfs . "
              "&& cd . && " PCRUN " hunt --dir " SOURCE_DIR
              "/game --script ../script.txt --limit 120000 " +
              option + movie + " >/dev/null 2>../stderr.txt; echo $?; ls -A'");
    const std::string err = pc::testing::ReadFile(dir_ / "stderr.txt");
    EXPECT_EQ(run.out, std::string(movie) == "run.mp4" ? "125\nlate.png\n" : "125\n");
    EXPECT_TRUE(err.starts_with(std::string("pcrun: cannot write ") + movie + ": ")) << err;
    EXPECT_TRUE(err.ends_with(": No space left on device\n")) << err;
  }
}

TEST_F(MovieTest, AFileThatCannotBeWrittenEndsWith125BeforeTheRun) {
  for (const char* args : {"--movie run.avi", "--movie no/such/folder/run.gif",
                           "--movie no/such/folder/run.webm", "--wav no/such/folder/run.wav"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Pcrun("aim", kOneShot, args).code, 125);
    EXPECT_FALSE(fs::exists(dir_ / "beams.png"));
  }
}

}  // namespace
