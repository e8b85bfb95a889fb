// The run as a video with its sound through FFmpeg's libraries: a fixed 30 frames a second, frame k
// the screen as the first yield at or after k/30 s found it, and the speaker's square wave at 48
// kHz. .webm is VP9 in its lossless RGB mode, so that every frame is the screen to the pixel, with
// Opus sound; .mp4 is H.264 in 4:2:0 (close, not exact, and what every player takes) with AAC
// sound.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/hosts/movie/movie_picture.h"
#include "platform/hosts/movie/recording.h"
#include "platform/hosts/movie/tone_track.h"

namespace pc::movie {
namespace {

constexpr int kFramesPerSecond = 30;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// An encoder and the stream it writes to.
struct Track {
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  ~Track() {
    av_frame_free(&frame);
    avcodec_free_context(&codec);
  }
};

class AvMovie final : public Recording {
 public:
  ~AvMovie() override {
    sws_freeContext(scale_);
    if (format_ != nullptr) {
      if (format_->pb != nullptr) avio_closep(&format_->pb);
      avformat_free_context(format_);
    }
    av_packet_free(&packet_);
  }

  // Sets up the file, its two streams and their encoders; false with `error` set when it fails.
  bool Open(const std::filesystem::path& file, bool webm, std::string& error) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' chatter stays out of pcrun's output
    int code =
        avformat_alloc_output_context2(&format_, nullptr, webm ? "webm" : "mp4", file.c_str());
    if (code < 0) return Fail(error, "cannot make the movie", code);
    packet_ = av_packet_alloc();
    if (!OpenVideo(webm, error) || !OpenAudio(webm, error)) return false;
    if ((code = avio_open(&format_->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0) {
      return Fail(error, "cannot open the file", code);
    }
    AVDictionary* options = nullptr;
    if (!webm) av_dict_set(&options, "movflags", "+faststart", 0);
    code = avformat_write_header(format_, &options);
    av_dict_free(&options);
    if (code < 0) return Fail(error, "cannot write the movie's header", code);
    return true;
  }

  void Yield(const Machine& machine, int64_t at_ns) override {
    Pictures(machine, [&](int64_t k) { return FrameNs(k) <= at_ns; });
    Sound(track_.TakeUntil(at_ns), false);
  }

  void Tone(int64_t at_ns, uint16_t hz) override { track_.Tone(at_ns, hz); }

  bool Finish(const Machine& machine, int64_t end_ns, std::string& error) override {
    Pictures(machine, [&](int64_t k) { return k == 0 || FrameNs(k) < end_ns; });
    Sound(track_.TakeUntil(end_ns), true);
    Drain(video_, nullptr);
    Drain(audio_, nullptr);
    if (failed_ == 0) failed_ = std::min(0, av_write_trailer(format_));
    if (failed_ == 0) failed_ = std::min(0, avio_closep(&format_->pb));
    if (failed_ < 0) {
      error = AvError(failed_);
      return false;
    }
    return true;
  }

 private:
  static int64_t FrameNs(int64_t k) { return k * 1'000'000'000 / kFramesPerSecond; }

  bool Fail(std::string& error, const std::string& what, int code) {
    error = what + ": " + AvError(code);
    return false;
  }

  bool OpenCodec(Track& track, const char* name, AVDictionary** options, std::string& error) {
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) {
      track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    int code = avcodec_open2(track.codec, track.codec->codec, options);
    av_dict_free(options);
    if (code < 0) return Fail(error, std::string("cannot open the encoder ") + name, code);
    track.stream = avformat_new_stream(format_, nullptr);
    track.stream->time_base = track.codec->time_base;
    if ((code = avcodec_parameters_from_context(track.stream->codecpar, track.codec)) < 0) {
      return Fail(error, "cannot set up the stream", code);
    }
    track.frame = av_frame_alloc();
    return true;
  }

  const AVCodec* Encoder(const char* name, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (codec == nullptr) error = std::string("FFmpeg here has no encoder ") + name;
    return codec;
  }

  bool OpenVideo(bool webm, std::string& error) {
    const char* name = webm ? "libvpx-vp9" : "libx264";
    const AVCodec* codec = Encoder(name, error);
    if (codec == nullptr) return false;
    AVCodecContext* c = video_.codec = avcodec_alloc_context3(codec);
    c->width = kMovieWidth;
    c->height = kMovieHeight;
    c->time_base = AVRational{1, kFramesPerSecond};
    c->framerate = AVRational{kFramesPerSecond, 1};
    c->gop_size = 10 * kFramesPerSecond;
    c->thread_count = 4;
    AVDictionary* options = nullptr;
    if (webm) {
      c->pix_fmt = AV_PIX_FMT_GBRP;
      c->colorspace = AVCOL_SPC_RGB;
      av_dict_set(&options, "lossless", "1", 0);
      av_dict_set(&options, "deadline", "realtime", 0);
      av_dict_set(&options, "cpu-used", "8", 0);
      av_dict_set(&options, "row-mt", "1", 0);
    } else {
      c->pix_fmt = AV_PIX_FMT_YUV420P;
      c->colorspace = AVCOL_SPC_BT470BG;
      c->color_range = AVCOL_RANGE_MPEG;
      av_dict_set(&options, "preset", "veryfast", 0);
      av_dict_set(&options, "crf", "18", 0);
      av_dict_set(&options, "tune", "animation", 0);
      scale_ =
          sws_getContext(kMovieWidth, kMovieHeight, AV_PIX_FMT_RGB24, kMovieWidth, kMovieHeight,
                         AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    }
    if (!OpenCodec(video_, name, &options, error)) return false;
    AVFrame* f = video_.frame;
    f->format = c->pix_fmt;
    f->width = c->width;
    f->height = c->height;
    return av_frame_get_buffer(f, 0) >= 0 || Fail(error, "out of memory", AVERROR(ENOMEM));
  }

  bool OpenAudio(bool webm, std::string& error) {
    const char* name = webm ? "libopus" : "aac";
    const AVCodec* codec = Encoder(name, error);
    if (codec == nullptr) return false;
    AVCodecContext* c = audio_.codec = avcodec_alloc_context3(codec);
    c->sample_rate = ToneTrack::kSampleRate;
    c->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    c->sample_fmt = webm ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    c->bit_rate = webm ? 48'000 : 96'000;
    c->time_base = AVRational{1, ToneTrack::kSampleRate};
    AVDictionary* options = nullptr;
    return OpenCodec(audio_, name, &options, error);
  }

  // The frames that are due by `due`, all of the screen as it stands.
  template <typename Due>
  void Pictures(const Machine& machine, Due due) {
    if (!due(frames_) || failed_ < 0) return;
    const ScreenPicture picture = MoviePicture(machine);
    for (; due(frames_) && failed_ == 0; ++frames_) {
      if ((failed_ = std::min(0, av_frame_make_writable(video_.frame))) < 0) return;
      Fill(picture);
      video_.frame->pts = frames_;
      Drain(video_, video_.frame);
    }
  }

  void Fill(const ScreenPicture& picture) {
    AVFrame* f = video_.frame;
    if (scale_ == nullptr) {
      // Planar RGB in FFmpeg's order: green, blue, red.
      for (int y = 0; y < picture.height; ++y) {
        uint8_t* g = f->data[0] + static_cast<ptrdiff_t>(y) * f->linesize[0];
        uint8_t* b = f->data[1] + static_cast<ptrdiff_t>(y) * f->linesize[1];
        uint8_t* r = f->data[2] + static_cast<ptrdiff_t>(y) * f->linesize[2];
        for (int x = 0; x < picture.width; ++x) {
          const Rgb8 c =
              picture.colours[picture.index[static_cast<size_t>(y) * picture.width + x] & 15];
          g[x] = c.g;
          b[x] = c.b;
          r[x] = c.r;
        }
      }
      return;
    }
    rgb_.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.index.size(); ++i) {
      const Rgb8 c = picture.colours[picture.index[i] & 15];
      rgb_[3 * i] = c.r;
      rgb_[3 * i + 1] = c.g;
      rgb_[3 * i + 2] = c.b;
    }
    const uint8_t* source[] = {rgb_.data()};
    const int stride[] = {3 * picture.width};
    sws_scale(scale_, source, stride, 0, picture.height, f->data, f->linesize);
  }

  // Queues the samples and encodes every whole frame of them; at the end the rest too.
  void Sound(const std::vector<int16_t>& samples, bool last) {
    queued_.insert(queued_.end(), samples.begin(), samples.end());
    AVCodecContext* c = audio_.codec;
    const size_t size = c->frame_size > 0 ? static_cast<size_t>(c->frame_size) : 1024;
    size_t at = 0;
    while (failed_ == 0 && (queued_.size() - at >= size || (last && at < queued_.size()))) {
      const size_t n = std::min(size, queued_.size() - at);
      AVFrame* f = audio_.frame;
      av_frame_unref(f);
      f->format = c->sample_fmt;
      f->sample_rate = c->sample_rate;
      f->nb_samples = static_cast<int>(n);
      av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
      if ((failed_ = std::min(0, av_frame_get_buffer(f, 0))) < 0) return;
      if (c->sample_fmt == AV_SAMPLE_FMT_S16) {
        std::copy_n(queued_.begin() + static_cast<ptrdiff_t>(at), n,
                    reinterpret_cast<int16_t*>(f->data[0]));
      } else {
        float* out = reinterpret_cast<float*>(f->data[0]);
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(queued_[at + i]) / 32768.0f;
      }
      f->pts = samples_sent_;
      samples_sent_ += static_cast<int64_t>(n);
      at += n;
      Drain(audio_, f);
    }
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<ptrdiff_t>(at));
  }

  // Sends a frame (null: the end) and writes every packet the encoder has ready.
  void Drain(Track& track, AVFrame* frame) {
    if (failed_ < 0) return;
    int code = avcodec_send_frame(track.codec, frame);
    if (code < 0) {
      failed_ = code;
      return;
    }
    while ((code = avcodec_receive_packet(track.codec, packet_)) == 0) {
      av_packet_rescale_ts(packet_, track.codec->time_base, track.stream->time_base);
      packet_->stream_index = track.stream->index;
      if ((code = av_interleaved_write_frame(format_, packet_)) < 0) {
        failed_ = code;
        return;
      }
    }
    if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) failed_ = code;
  }

  AVFormatContext* format_ = nullptr;
  AVPacket* packet_ = nullptr;
  Track video_, audio_;
  SwsContext* scale_ = nullptr;  // .mp4: RGB to 4:2:0
  std::vector<uint8_t> rgb_;
  int64_t frames_ = 0;  // video frames sent
  ToneTrack track_;
  std::vector<int16_t> queued_;  // samples not yet sent
  int64_t samples_sent_ = 0;
  int failed_ = 0;  // the first error of FFmpeg's libraries
};

}  // namespace

std::unique_ptr<Recording> OpenAvMovie(const std::filesystem::path& file, bool webm,
                                       std::string& error) {
  auto movie = std::make_unique<AvMovie>();
  if (!movie->Open(file, webm, error)) return nullptr;
  return movie;
}

}  // namespace pc::movie
