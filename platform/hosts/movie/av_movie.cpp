// The run as a video with its sound through FFmpeg's libraries, at a variable frame rate: the
// screen is looked at each 1/30 s (frame k as the first yield at or after k/30 s finds it), and a
// frame is encoded only when the screen looks different from the last one; each frame shows until
// the next, and the last one is given again at the end so that the video lasts as long as the run.
// The sound is the speaker's square wave at 48 kHz. .webm is VP9 in its lossless RGB mode through
// libvpx (vp9_encoder.h), so that every frame is the screen to the pixel, with Opus sound; .mp4 is
// H.264 in 4:2:0 (close, not exact, and what every player takes) with AAC sound.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/hosts/movie/frame_times.h"
#include "platform/hosts/movie/movie_picture.h"
#include "platform/hosts/movie/recording.h"
#include "platform/hosts/movie/tone_track.h"
#include "platform/hosts/movie/vp9_encoder.h"
#include "platform/hosts/movie/yuv420.h"

namespace pc::movie {
namespace {

constexpr AVRational kFrameTime{1, kFramesPerSecond};

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// An encoder of FFmpeg's and the stream it writes to.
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
    if (format_ != nullptr) {
      if (format_->pb != nullptr) avio_closep(&format_->pb);
      avformat_free_context(format_);
    }
    av_packet_free(&packet_);
  }

  // Sets up the file, its two streams and their encoders; false with `error` set when it fails.
  bool Open(const std::filesystem::path& file, bool webm, std::string& error) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' chatter stays out of pcrun's output
    webm_ = webm;
    int code =
        avformat_alloc_output_context2(&format_, nullptr, webm ? "webm" : "mp4", file.c_str());
    if (code < 0) return Fail(error, "cannot make the movie", code);
    packet_ = av_packet_alloc();
    if (!(webm ? OpenVp9(error) : OpenH264(error)) || !OpenAudio(webm, error)) return false;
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

  int64_t Yield(const Machine& machine, int64_t at_ns) override {
    if (failed_ == 0 && FrameNs(next_frame_) <= at_ns) {
      if (std::optional<ScreenPicture> picture = taker_.TakeIfTouched(machine)) {
        Show(std::move(*picture), next_frame_);
      }
      next_frame_ = LastFrameBy(at_ns) + 1;
    }
    Sound(track_.TakeUntil(at_ns), false);
    return failed_ == 0 ? FrameNs(next_frame_) : std::numeric_limits<int64_t>::max();
  }

  void Tone(int64_t at_ns, uint16_t hz) override { track_.Tone(at_ns, hz); }

  std::string Failure() override {
    if (failed_ == AVERROR_EXTERNAL) return "libvpx-vp9: " + vp9_.Error();
    return failed_ < 0 ? AvError(failed_) : "";
  }

  bool Finish(const Machine& machine, int64_t end_ns, std::string& error) override {
    if (next_frame_ == 0 || FrameNs(next_frame_) < end_ns) Show(MoviePicture(machine), next_frame_);
    int64_t last = std::max<int64_t>(0, LastFrameBy(end_ns));
    if (last > 0 && FrameNs(last) == end_ns) --last;
    if (shown_ && last > shown_at_) EncodeVideo(*shown_, &*shown_, last);
    Sound(track_.TakeUntil(end_ns), true);
    if (webm_) {
      if (failed_ == 0 && !vp9_.Flush(VideoPacket()) && failed_ == 0) failed_ = AVERROR_EXTERNAL;
    } else {
      Drain(video_, nullptr);
    }
    Drain(audio_, nullptr);
    if (failed_ == 0) failed_ = std::min(0, av_write_trailer(format_));
    if (failed_ == 0) failed_ = std::min(0, avio_closep(&format_->pb));
    error = Failure();
    return error.empty();
  }

 private:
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

  // libvpx encodes; the stream only says what its packets are.
  bool OpenVp9(std::string& error) {
    if (!vp9_.Open(kMovieWidth, kMovieHeight, kFramesPerSecond, error)) return false;
    vp9_stream_ = avformat_new_stream(format_, nullptr);
    AVCodecParameters* p = vp9_stream_->codecpar;
    p->codec_type = AVMEDIA_TYPE_VIDEO;
    p->codec_id = AV_CODEC_ID_VP9;
    p->profile = FF_PROFILE_VP9_1;
    p->format = AV_PIX_FMT_GBRP;
    p->width = kMovieWidth;
    p->height = kMovieHeight;
    p->color_space = AVCOL_SPC_RGB;
    p->color_range = AVCOL_RANGE_JPEG;
    vp9_stream_->time_base = kFrameTime;
    vp9_stream_->avg_frame_rate = AVRational{kFramesPerSecond, 1};
    return true;
  }

  bool OpenH264(std::string& error) {
    const AVCodec* codec = Encoder("libx264", error);
    if (codec == nullptr) return false;
    AVCodecContext* c = video_.codec = avcodec_alloc_context3(codec);
    c->width = kMovieWidth;
    c->height = kMovieHeight;
    c->time_base = kFrameTime;
    c->framerate = AVRational{kFramesPerSecond, 1};
    c->gop_size = 10 * kFramesPerSecond;
    c->thread_count = 4;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->colorspace = AVCOL_SPC_BT470BG;
    c->color_range = AVCOL_RANGE_MPEG;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "18", 0);
    av_dict_set(&options, "tune", "animation", 0);
    if (!OpenCodec(video_, "libx264", &options, error)) return false;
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
    c->compression_level = 0;
    AVDictionary* options = nullptr;
    // Quick settings of each: the speaker's square wave needs no more.
    av_dict_set(&options, webm ? "application" : "aac_coder", webm ? "lowdelay" : "fast", 0);
    return OpenCodec(audio_, name, &options, error);
  }

  // The screen as frame `k`, unless it looks as the last frame does.
  void Show(ScreenPicture picture, int64_t k) {
    if (failed_ < 0 || (shown_ && LooksTheSame(picture, *shown_))) return;
    EncodeVideo(picture, shown_ ? &*shown_ : nullptr, k);
    shown_ = std::move(picture);
    shown_at_ = k;
  }

  void EncodeVideo(const ScreenPicture& picture, const ScreenPicture* before, int64_t k) {
    if (failed_ < 0) return;
    if (webm_) {
      // A packet that could not be written has set FFmpeg's reason already.
      if (!vp9_.Encode(picture, before, k, VideoPacket()) && failed_ == 0) {
        failed_ = AVERROR_EXTERNAL;
      }
      return;
    }
    if ((failed_ = std::min(0, av_frame_make_writable(video_.frame))) < 0) return;
    AVFrame* f = video_.frame;
    FillYuv420(
        picture, before,
        {f->data[0], f->data[1], f->data[2], f->linesize[0], f->linesize[1], f->linesize[2]});
    video_.frame->pts = k;
    Drain(video_, video_.frame);
  }

  // Writes libvpx's packets to the VP9 stream.
  Vp9Encoder::Packet VideoPacket() {
    return [this](const uint8_t* data, size_t size, int64_t pts, bool key) {
      if ((failed_ = std::min(0, av_new_packet(packet_, static_cast<int>(size)))) < 0) {
        return false;
      }
      std::memcpy(packet_->data, data, size);
      packet_->pts = packet_->dts = pts;
      packet_->duration = 1;
      if (key) packet_->flags |= AV_PKT_FLAG_KEY;
      packet_->stream_index = vp9_stream_->index;
      av_packet_rescale_ts(packet_, kFrameTime, vp9_stream_->time_base);
      failed_ = std::min(0, av_interleaved_write_frame(format_, packet_));
      return failed_ == 0;
    };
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
  bool webm_ = false;
  Vp9Encoder vp9_;                  // .webm
  AVStream* vp9_stream_ = nullptr;  // .webm: the video stream libvpx's packets go to
  Track video_;                     // .mp4
  Track audio_;
  ScreenTaker taker_;
  std::optional<ScreenPicture> shown_;  // the last frame encoded
  int64_t shown_at_ = 0;                // its frame number
  int64_t next_frame_ = 0;              // the first frame whose picture is not yet settled
  ToneTrack track_;
  std::vector<int16_t> queued_;  // samples not yet sent
  int64_t samples_sent_ = 0;
  int failed_ = 0;  // the first error of FFmpeg's libraries, or AVERROR_EXTERNAL for libvpx's
};

}  // namespace

}  // namespace pc::movie

// The module's entry (see video_module.h), the one name it shows.
extern "C" [[gnu::visibility("default")]] pc::movie::Recording* zuvmeko_open_av_movie(
    const std::filesystem::path& file, bool webm, std::string& error) {
  auto movie = std::make_unique<pc::movie::AvMovie>();
  if (!movie->Open(file, webm, error)) return nullptr;
  return movie.release();
}
