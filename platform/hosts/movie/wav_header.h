// The header of the WAV files pcrun writes: 16-bit mono PCM at the tone track's rate. A RIFF file
// counts its bytes in 32 bits, so a sound longer than about 12 hours and 25 minutes is written as
// RF64 (EBU Tech 3306), whose ds64 chunk, with 64-bit sizes, takes the place of the JUNK chunk that
// a RIFF file keeps for it. The header is the same length either way, so that it can be written
// over when the sound's length is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc::movie {

inline constexpr size_t kWavHeaderBytes = 80;

// The header of a file of `data_bytes` bytes of samples.
std::string WavHeader(uint64_t data_bytes);

}  // namespace pc::movie
