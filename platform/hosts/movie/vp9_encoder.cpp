/*
 * Turns screen pictures into lossless VP9 frames through libvpx. Open must succeed first; each
 * Encode then has Update refresh the colour planes and the map of changed blocks, passes both to
 * libvpx and lets Drain hand the finished frames to the caller's function. Flush comes after the
 * last picture. The planes live on between calls and are rewritten only where a block changed, so
 * each call relies on the ones before it.
 */
#include "platform/hosts/movie/vp9_encoder.h"

#include <vpx/vp8cx.h>

#include <algorithm>
#include <cstring>

namespace pc::movie {
namespace {

constexpr int kBlock = 16;  // libvpx's active map counts in blocks of 16x16 pixels

}  // namespace

Vp9Encoder::~Vp9Encoder() {
  // A codec that was never initialised must not be destroyed.
  if (open_) vpx_codec_destroy(&codec_);
}

bool Vp9Encoder::Open(int width, int height, int frames_per_second, std::string& error) {
  vpx_codec_enc_cfg_t config;
  if (vpx_codec_enc_config_default(vpx_codec_vp9_cx(), &config, 0) != VPX_CODEC_OK) {
    error = "libvpx has no VP9 encoder";
    return false;
  }
  config.g_w = static_cast<unsigned>(width);
  config.g_h = static_cast<unsigned>(height);
  config.g_profile = 1;  // 4:4:4
  // One tick is one frame, so `pts` counts frames and each frame lasts 1.
  config.g_timebase = {1, frames_per_second};
  // One thread: most frames change in a few blocks, and threads would only wait for each other.
  config.g_threads = 1;
  // No lookahead: the encoder does not hold frames back to study later ones.
  config.g_lag_in_frames = 0;
  config.rc_end_usage = VPX_Q;
  config.rc_min_quantizer = 0;
  config.rc_max_quantizer = 0;
  // At most ten seconds between key frames, 600 frames at 60 a second, which bounds how far a
  // player must decode after a seek.
  config.kf_max_dist = static_cast<unsigned>(10 * frames_per_second);
  if (vpx_codec_enc_init(&codec_, vpx_codec_vp9_cx(), &config, 0) != VPX_CODEC_OK) {
    error = "cannot open the encoder libvpx-vp9: " + Error();
    return false;
  }
  // Set before the controls below, so that the destructor frees the codec even when one of them
  // fails.
  open_ = true;
  if (vpx_codec_control(&codec_, VP9E_SET_LOSSLESS, 1) != VPX_CODEC_OK ||
      vpx_codec_control(&codec_, VP8E_SET_CPUUSED, 8) != VPX_CODEC_OK ||
      vpx_codec_control(&codec_, VP9E_SET_AQ_MODE, 0) != VPX_CODEC_OK ||
      vpx_codec_control(&codec_, VP9E_SET_TUNE_CONTENT, VP9E_CONTENT_SCREEN) != VPX_CODEC_OK ||
      vpx_codec_control(&codec_, VP9E_SET_COLOR_SPACE, VPX_CS_SRGB) != VPX_CODEC_OK) {
    error = "cannot set up the encoder libvpx-vp9: " + Error();
    return false;
  }
  width_ = width;
  height_ = height;
  // Rounded up so that a partial block at the edge counts: 640x480 gives 40 by 30, and a height of
  // 200 gives 13 rows, the last 8 pixels high.
  columns_ = (width + kBlock - 1) / kBlock;
  rows_ = (height + kBlock - 1) / kBlock;
  planes_.assign(3 * static_cast<size_t>(width) * height, 0);
  active_.assign(static_cast<size_t>(columns_) * rows_, 1);
  return true;
}

// Both pictures must have the size given to Open, and `before` must be the picture of the previous
// call, since unchanged blocks keep the pixels that call left in the planes.
void Vp9Encoder::Update(const ScreenPicture& picture, const ScreenPicture* before) {
  // With another colour table the same numbers may show other colours, so every block is redone.
  // Without a picture before, this also keeps the loop below from reading through the null
  // pointer.
  const bool all = before == nullptr || before->colours != picture.colours;
  const auto w = static_cast<size_t>(width_), plane = w * height_;
  for (int row = 0; row < rows_; ++row) {
    const int top = row * kBlock, bottom = std::min(height_, top + kBlock);
    for (int column = 0; column < columns_; ++column) {
      const int left = column * kBlock, right = std::min(width_, left + kBlock);
      const auto span = static_cast<size_t>(right - left);
      bool changed = all;
      for (int y = top; y < bottom && !changed; ++y) {
        const size_t at = y * w + left;
        changed = std::memcmp(picture.index.data() + at, before->index.data() + at, span) != 0;
      }
      active_[static_cast<size_t>(row) * columns_ + column] = changed;
      if (!changed) continue;
      for (int y = top; y < bottom; ++y) {
        for (size_t at = y * w + left, end = at + span; at < end; ++at) {
          const Rgb8 c = picture.colours[picture.index[at] & 15];
          // libvpx's sRGB 4:4:4 layout carries green in the Y plane, blue in U and red in V.
          planes_[at] = c.g;
          planes_[plane + at] = c.b;
          planes_[2 * plane + at] = c.r;
        }
      }
    }
  }
}

bool Vp9Encoder::Encode(const ScreenPicture& picture, const ScreenPicture* before, int64_t pts,
                        const Packet& packet) {
  Update(picture, before);
  // The first frame has nothing to take blocks from, so it is coded without a map.
  if (before != nullptr) {
    vpx_active_map_t map{active_.data(), static_cast<unsigned>(rows_),
                         static_cast<unsigned>(columns_)};
    if (vpx_codec_control(&codec_, VP8E_SET_ACTIVEMAP, &map) != VPX_CODEC_OK) return false;
  }
  vpx_image_t image;
  const auto plane = static_cast<size_t>(width_) * height_;
  // Wrapping copies nothing: the image points into `planes_`, which holds the whole picture,
  // unchanged blocks included.
  vpx_img_wrap(&image, VPX_IMG_FMT_I444, static_cast<unsigned>(width_),
               static_cast<unsigned>(height_), 1, planes_.data());
  image.planes[VPX_PLANE_Y] = planes_.data();
  image.planes[VPX_PLANE_U] = planes_.data() + plane;
  image.planes[VPX_PLANE_V] = planes_.data() + 2 * plane;
  image.stride[VPX_PLANE_Y] = image.stride[VPX_PLANE_U] = image.stride[VPX_PLANE_V] = width_;
  image.cs = VPX_CS_SRGB;
  if (vpx_codec_encode(&codec_, &image, pts, 1, 0, VPX_DL_REALTIME) != VPX_CODEC_OK) return false;
  return Drain(packet);
}

bool Vp9Encoder::Flush(const Packet& packet) {
  // A null image tells libvpx that no more frames will come.
  if (vpx_codec_encode(&codec_, nullptr, 0, 1, 0, VPX_DL_REALTIME) != VPX_CODEC_OK) return false;
  return Drain(packet);
}

bool Vp9Encoder::Drain(const Packet& packet) {
  // A null iterator starts the list of finished packets; libvpx moves it on at each call.
  vpx_codec_iter_t iter = nullptr;
  while (const vpx_codec_cx_pkt_t* out = vpx_codec_get_cx_data(&codec_, &iter)) {
    if (out->kind != VPX_CODEC_CX_FRAME_PKT) continue;
    // The bytes belong to libvpx, so `packet` has to use or copy them before it returns. When it
    // gives false, the packets after it are not fetched.
    if (!packet(static_cast<const uint8_t*>(out->data.frame.buf), out->data.frame.sz,
                out->data.frame.pts, (out->data.frame.flags & VPX_FRAME_IS_KEY) != 0)) {
      return false;
    }
  }
  return true;
}

std::string Vp9Encoder::Error() {
  // libvpx gives null here when it has no detail to add.
  const char* detail = vpx_codec_error_detail(&codec_);
  return std::string(vpx_codec_error(&codec_)) +
         (detail != nullptr ? std::string(": ") + detail : "");
}

}  // namespace pc::movie
