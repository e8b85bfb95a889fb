#include "platform/hosts/movie/wav_header.h"

#include "platform/hosts/movie/tone_track.h"

namespace pc::movie {
namespace {

void PutLittle(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WavHeader(uint64_t data_bytes) {
  constexpr uint32_t kRate = ToneTrack::kSampleRate;
  constexpr uint64_t kUnknown = 0xFFFFFFFF;  // a 32-bit size that RF64 gives in its ds64 chunk
  const uint64_t riff_bytes = kWavHeaderBytes - 8 + data_bytes;
  const bool rf64 = riff_bytes > kUnknown;
  std::string out;
  out += rf64 ? "RF64" : "RIFF";
  PutLittle(out, rf64 ? kUnknown : riff_bytes, 4);
  out += "WAVE";
  out += rf64 ? "ds64" : "JUNK";
  PutLittle(out, 28, 4);
  PutLittle(out, rf64 ? riff_bytes : 0, 8);
  PutLittle(out, rf64 ? data_bytes : 0, 8);
  PutLittle(out, rf64 ? data_bytes / 2 : 0, 8);  // samples
  PutLittle(out, 0, 4);                          // no table of further sizes
  out += "fmt ";
  PutLittle(out, 16, 4);         // the format chunk's size
  PutLittle(out, 1, 2);          // PCM
  PutLittle(out, 1, 2);          // one channel
  PutLittle(out, kRate, 4);      // samples a second
  PutLittle(out, kRate * 2, 4);  // bytes a second
  PutLittle(out, 2, 2);          // bytes a sample
  PutLittle(out, 16, 2);         // bits a sample
  out += "data";
  PutLittle(out, rf64 ? kUnknown : data_bytes, 4);
  return out;
}

}  // namespace pc::movie
