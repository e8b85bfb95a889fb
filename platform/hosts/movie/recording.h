// A recording of a headless run as it goes: a movie or the speaker's sound, written to a file. The
// session hands it the machine at the yields it asks for and every change of the speaker, so that
// it takes the screen as often as its kind needs and costs nothing in between. pcrun owns the
// recordings and finishes them after the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace pc {
class Machine;
}

namespace pc::movie {

class Recording {
 public:
  virtual ~Recording() = default;

  // At a yield of the run at emulated time `at_ns`: the first yield, then the first at or after the
  // time the call before gave. Gives the time from which on it wants the next.
  virtual int64_t Yield(const Machine& machine, int64_t at_ns) = 0;
  // Every change of the speaker: `hz` from `at_ns` on, 0 for silence.
  virtual void Tone(int64_t at_ns, uint16_t hz) = 0;
  // Why the file cannot be written, in the system's words, once a write has failed; empty until
  // then. The run stops at the first failure, and nothing written after it would be kept. One that
  // writes no file never fails.
  virtual std::string Failure() { return {}; }
  // The run ended at `end_ns` with the machine as it stands: writes what is left and closes the
  // file. False, with `error` set to why, when the file could not be written.
  virtual bool Finish(const Machine& machine, int64_t end_ns, std::string& error) = 0;
};

// Whether this build can write movies (.gif, .webm, .mp4); sound alone (.wav) it always can.
bool MoviesBuiltIn();

// A movie of the run, its kind by the ending of `name` (.gif, .webm or .mp4), written to `file`
// (the temporary that becomes `name` when the movie is complete). Null, with `error` set to why,
// for another ending, a build without movies or a file that cannot be written.
std::unique_ptr<Recording> OpenMovie(const std::filesystem::path& name,
                                     const std::filesystem::path& file, std::string& error);

// The speaker's sound alone as a 16-bit mono WAV file, written to `file`; RF64 when it passes the
// 4 GiB a WAV file can count.
std::unique_ptr<Recording> OpenWav(const std::filesystem::path& file, std::string& error);

}  // namespace pc::movie
