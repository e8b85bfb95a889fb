// The speaker's sound alone as a WAV file: 16-bit mono PCM at the tone track's rate, streamed to
// the file as the run goes, the sizes in the header filled in at the end.
#include <fstream>

#include "platform/hosts/movie/recording.h"
#include "platform/hosts/movie/tone_track.h"

namespace pc::movie {
namespace {

void PutLittle(std::ostream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The samples made so far go to the file this often.
constexpr int64_t kTakeEveryNs = 250'000'000;

class WavSound final : public Recording {
 public:
  explicit WavSound(std::ofstream out) : out_(std::move(out)) { Header(0); }

  int64_t Yield(const Machine&, int64_t at_ns) override {
    Append(track_.TakeUntil(at_ns));
    return at_ns + kTakeEveryNs;
  }
  void Tone(int64_t at_ns, uint16_t hz) override { track_.Tone(at_ns, hz); }

  bool Finish(const Machine&, int64_t end_ns, std::string& error) override {
    Append(track_.TakeUntil(end_ns));
    out_.seekp(0);
    Header(static_cast<uint32_t>(track_.Made() * 2));
    out_.close();
    if (!out_) {
      error = "cannot write the sound file";
      return false;
    }
    return true;
  }

 private:
  void Header(uint32_t data_bytes) {
    constexpr uint32_t kRate = ToneTrack::kSampleRate;
    out_.write("RIFF", 4);
    PutLittle(out_, 36 + data_bytes, 4);
    out_.write("WAVEfmt ", 8);
    PutLittle(out_, 16, 4);         // the format chunk's size
    PutLittle(out_, 1, 2);          // PCM
    PutLittle(out_, 1, 2);          // one channel
    PutLittle(out_, kRate, 4);      // samples a second
    PutLittle(out_, kRate * 2, 4);  // bytes a second
    PutLittle(out_, 2, 2);          // bytes a sample
    PutLittle(out_, 16, 2);         // bits a sample
    out_.write("data", 4);
    PutLittle(out_, data_bytes, 4);
  }

  void Append(const std::vector<int16_t>& samples) {
    for (int16_t s : samples) PutLittle(out_, static_cast<uint16_t>(s), 2);
  }

  std::ofstream out_;
  ToneTrack track_;
};

}  // namespace

std::unique_ptr<Recording> OpenWav(const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary);
  if (!out) {
    error = "cannot write " + file.string();
    return nullptr;
  }
  return std::make_unique<WavSound>(std::move(out));
}

}  // namespace pc::movie
