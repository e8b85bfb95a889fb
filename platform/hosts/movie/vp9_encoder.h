// VP9 in its lossless mode through libvpx, for the WebM movie: every frame is the screen to the
// pixel, in planar RGB (4:4:4, profile 1). The blocks of 16x16 pixels that look as they did in the
// frame before are marked inactive, so that the encoder takes them from that frame instead of
// coding them again: a frame in which a crosshair moved costs a small part of a whole one.
#pragma once

#include <vpx/vpx_encoder.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/screen_picture.h"

namespace pc::movie {

class Vp9Encoder {
 public:
  // An encoded frame: its bytes, its time in frames, and whether it stands alone.
  using Packet = std::function<bool(const uint8_t* data, size_t size, int64_t pts, bool key)>;

  Vp9Encoder() = default;
  ~Vp9Encoder();
  Vp9Encoder(const Vp9Encoder&) = delete;
  Vp9Encoder& operator=(const Vp9Encoder&) = delete;

  // False, with `error` set, when libvpx cannot encode such frames.
  bool Open(int width, int height, int frames_per_second, std::string& error);
  // Encodes `picture` as the frame at `pts` and hands over what the encoder has ready. `before` is
  // the picture of the frame before (null for the first). False when libvpx or `packet` failed.
  bool Encode(const ScreenPicture& picture, const ScreenPicture* before, int64_t pts,
              const Packet& packet);
  // The frames still inside the encoder, at the end.
  bool Flush(const Packet& packet);
  // What libvpx said of its last failure.
  std::string Error();

 private:
  // Marks the blocks whose look changed and brings their pixels into the planes.
  void Update(const ScreenPicture& picture, const ScreenPicture* before);
  bool Drain(const Packet& packet);

  vpx_codec_ctx_t codec_{};
  bool open_ = false;
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint8_t> planes_;  // green, blue, red, each width * height
  std::vector<uint8_t> active_;  // a block a byte, row by row: 1 to code it
};

}  // namespace pc::movie
