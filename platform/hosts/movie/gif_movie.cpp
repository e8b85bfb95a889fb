// The run as an animated GIF through giflib, its pixels compressed here (gif_lzw.h). A GIF's delays
// are in hundredths of a second, but browsers and players stretch a delay under two hundredths to
// ten, so frames step by two: the screen is looked at once in each 20 ms of emulated time, and a
// picture that looks different from the one before starts a frame at its time, rounded up to the
// step; a screen nothing was drawn on since is not even composed. A frame holds only the rectangle
// that changed, in the sixteen colours the screen shows then: the screen's map while the palette is
// the first picture's, else a map of the frame's own, so that a palette change shows from its
// moment.
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/hosts/movie/gif_lzw.h"
#include "platform/hosts/movie/movie_picture.h"
#include "platform/hosts/movie/recording.h"

namespace pc::movie {
namespace {

constexpr int64_t kStepNs = 20'000'000;
constexpr int kHundredthsAStep = 2;
constexpr int64_t kMaxSteps = 65535 / kHundredthsAStep;  // a frame's delay is 16 bits of hundredths

class ColourMap {
 public:
  explicit ColourMap(const std::array<Rgb8, 16>& colours) {
    std::array<GifColorType, 16> entries{};
    for (size_t i = 0; i < 16; ++i) entries[i] = {colours[i].r, colours[i].g, colours[i].b};
    map_ = GifMakeMapObject(16, entries.data());
  }
  ~ColourMap() { GifFreeMapObject(map_); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
  ColorMapObject* get() const { return map_; }

 private:
  ColorMapObject* map_;
};

class GifMovie final : public Recording {
 public:
  explicit GifMovie(GifFileType* gif) : gif_(gif) {}
  ~GifMovie() override {
    if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
  }

  int64_t Yield(const Machine& machine, int64_t at_ns) override {
    if (std::optional<ScreenPicture> picture = taker_.TakeIfTouched(machine)) {
      Add(std::move(*picture), (at_ns + kStepNs - 1) / kStepNs);
    }
    return (at_ns / kStepNs + 1) * kStepNs;
  }

  void Tone(int64_t, uint16_t) override {}

  std::string Failure() override {
    if (!failed_) return "";
    // giflib's own words, with the system's reason when a write or the close failed.
    std::string why = GifErrorString(failed_code_);
    if (failed_errno_ != 0) why += std::string(": ") + std::strerror(failed_errno_);
    return why;
  }

  bool Finish(const Machine& machine, int64_t end_ns, std::string& error) override {
    const int64_t end = (end_ns + kStepNs - 1) / kStepNs;
    Add(MoviePicture(machine), end);
    Write(std::max<int64_t>(1, end - pending_from_));
    int close_error = 0;
    errno = 0;
    const bool closed = EGifCloseFile(gif_, &close_error) == GIF_OK;
    gif_ = nullptr;
    if (!failed_ && !closed) {
      failed_ = true;
      failed_code_ = close_error;
      failed_errno_ = errno;
    }
    error = Failure();
    return error.empty();
  }

 private:
  // A picture seen at step `from`; the first one stands from the start.
  void Add(ScreenPicture picture, int64_t from) {
    if (!has_pending_) {
      pending_ = std::move(picture);
      pending_from_ = 0;
      has_pending_ = true;
      return;
    }
    if (LooksTheSame(picture, pending_)) return;
    if (from > pending_from_) Write(from - pending_from_);
    pending_ = std::move(picture);
    pending_from_ = std::max(pending_from_, from);
  }

  // Writes the pending picture as frames lasting `steps` in all.
  void Write(int64_t steps) {
    if (failed_) return;
    if (!started_) Start();
    Rect rect = written_.index.empty() ? Rect{0, 0, pending_.width, pending_.height}
                                       : ChangedRect(written_, pending_);
    // A picture that only lengthens the time is one unchanged pixel.
    if (rect.width == 0) rect = Rect{0, 0, 1, 1};
    PutFrame(rect, std::min(steps, kMaxSteps));
    // A longer time goes on in frames of one unchanged pixel.
    for (int64_t left = steps - kMaxSteps; left > 0 && !failed_; left -= kMaxSteps) {
      PutFrame(Rect{0, 0, 1, 1}, std::min(left, kMaxSteps));
    }
    written_ = pending_;
  }

  void Start() {
    started_ = true;
    screen_colours_ = pending_.colours;
    EGifSetGifVersion(gif_, true);
    const ColourMap map(screen_colours_);
    Check(EGifPutScreenDesc(gif_, pending_.width, pending_.height, 8, 0, map.get()));
    // Played in a loop, as shared clips are.
    static constexpr uint8_t kLoopForever[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"));
    Check(EGifPutExtensionBlock(gif_, 3, kLoopForever));
    Check(EGifPutExtensionTrailer(gif_));
  }

  void PutFrame(const Rect& rect, int64_t steps) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(steps * kHundredthsAStep);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t size = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(size), extension));
    const bool own_map = pending_.colours != screen_colours_;
    const ColourMap map(pending_.colours);
    // giflib drops the last frame's copy of its own colours without freeing it when a frame has
    // none: free it here.
    if (!own_map && gif_->Image.ColorMap != nullptr) {
      GifFreeMapObject(gif_->Image.ColorMap);
      gif_->Image.ColorMap = nullptr;
    }
    Check(EGifPutImageDesc(gif_, rect.left, rect.top, rect.width, rect.height, false,
                           own_map ? map.get() : nullptr));
    // giflib wrote the codes' first size with the descriptor; it takes the codes themselves in
    // blocks of at most 255 bytes, each after its length.
    const std::vector<uint8_t>& codes = lzw_.Compress(
        pending_.index.data() + static_cast<ptrdiff_t>(rect.top) * pending_.width + rect.left,
        pending_.width, rect.width, rect.height);
    std::array<GifByteType, 256> block;
    for (size_t at = 0; at < codes.size() && !failed_; at += 255) {
      const size_t length = std::min<size_t>(255, codes.size() - at);
      block[0] = static_cast<GifByteType>(length);
      std::memcpy(block.data() + 1, codes.data() + at, length);
      Check(at == 0 ? EGifPutCode(gif_, kGifMinCodeSize, block.data())
                    : EGifPutCodeNext(gif_, block.data()));
    }
    Check(EGifPutCodeNext(gif_, nullptr));
  }

  void Check(int result) {
    if (result != GIF_OK && !failed_) {
      failed_ = true;
      failed_code_ = gif_->Error;
      failed_errno_ = errno;
    }
  }

  GifFileType* gif_;
  bool failed_ = false;
  int failed_code_ = 0;   // giflib's error of the first write that failed
  int failed_errno_ = 0;  // errno when it failed
  bool started_ = false;
  std::array<Rgb8, 16> screen_colours_{};
  ScreenPicture pending_;  // the picture showing now, not yet written
  int64_t pending_from_ = 0;
  bool has_pending_ = false;
  ScreenTaker taker_;
  GifLzw lzw_;
  ScreenPicture written_;  // what the frames written so far show
};

}  // namespace

std::unique_ptr<Recording> OpenGifMovie(const std::filesystem::path& file, std::string& error) {
  // Opened here rather than by giflib, which would make the file readable by its owner alone.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  int code = 0;
  GifFileType* gif = EGifOpenFileHandle(fd, &code);
  if (gif == nullptr) {
    close(fd);
    error = GifErrorString(code);
    return nullptr;
  }
  return std::make_unique<GifMovie>(gif);
}

}  // namespace pc::movie
