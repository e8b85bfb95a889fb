// A headless run's frames and sound handed out to the worker that encodes them (video_host.h): the
// movie's frames (each 1/30 s of emulated time, a new one only when the screen looks different) as
// 4:2:0 frames, and the speaker's square wave as samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/hosts/movie/movie_picture.h"
#include "platform/hosts/movie/recording.h"
#include "platform/hosts/movie/tone_track.h"

namespace pc::web_video {

class PageVideo final : public movie::Recording {
 public:
  PageVideo();

  int64_t Yield(const Machine& machine, int64_t at_ns) override;
  void Tone(int64_t at_ns, uint16_t hz) override;
  bool Finish(const Machine& machine, int64_t end_ns, std::string& error) override;

 private:
  void Show(ScreenPicture picture, int64_t k);
  void Sound(int64_t until_ns);

  movie::ScreenTaker taker_;
  std::optional<ScreenPicture> shown_;  // the last frame handed out
  int64_t next_frame_ = 0;              // the first frame whose picture is not yet settled
  std::vector<uint8_t> planes_;         // the last frame, as 4:2:0
  movie::ToneTrack track_;
};

}  // namespace pc::web_video
