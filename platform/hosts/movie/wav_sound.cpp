// The speaker's sound alone as a WAV file: 16-bit mono PCM at the tone track's rate, streamed to
// the file as the run goes, the header written again at the end with the sizes.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/hosts/movie/recording.h"
#include "platform/hosts/movie/tone_track.h"
#include "platform/hosts/movie/wav_header.h"
#include "platform/os/file_open.h"

namespace pc::movie {
namespace {

// The samples made so far go to the file this often.
constexpr int64_t kTakeEveryNs = 250'000'000;

class WavSound final : public Recording {
 public:
  explicit WavSound(std::FILE* out) : out_(out) { Put(WavHeader(0)); }
  ~WavSound() override {
    if (out_ != nullptr) std::fclose(out_);
  }
  WavSound(const WavSound&) = delete;
  WavSound& operator=(const WavSound&) = delete;

  int64_t Yield(const Machine&, int64_t at_ns) override {
    Append(track_.TakeUntil(at_ns));
    return at_ns + kTakeEveryNs;
  }
  void Tone(int64_t at_ns, uint16_t hz) override { track_.Tone(at_ns, hz); }
  std::string Failure() override { return failed_errno_ != 0 ? std::strerror(failed_errno_) : ""; }

  bool Finish(const Machine&, int64_t end_ns, std::string& error) override {
    Append(track_.TakeUntil(end_ns));
    if (failed_errno_ == 0 && std::fseek(out_, 0, SEEK_SET) != 0) failed_errno_ = errno;
    Put(WavHeader(static_cast<uint64_t>(track_.Made()) * 2));
    if (std::fclose(out_) != 0 && failed_errno_ == 0) failed_errno_ = errno;
    out_ = nullptr;
    error = Failure();
    return error.empty();
  }

 private:
  void Put(const std::string& bytes) {
    if (failed_errno_ == 0 && std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
      failed_errno_ = errno;
    }
  }

  void Append(const std::vector<int16_t>& samples) {
    std::string bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t s : samples) {
      const auto u = static_cast<uint16_t>(s);
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
    Put(bytes);
  }

  std::FILE* out_;
  int failed_errno_ = 0;  // errno when the first write failed
  ToneTrack track_;
};

}  // namespace

std::unique_ptr<Recording> OpenWav(const std::filesystem::path& file, std::string& error) {
  std::FILE* out = os::OpenToWrite(file);
  if (out == nullptr) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<WavSound>(out);
}

}  // namespace pc::movie
