// Opening and closing the graphics mode, the drawing state and the palette.
#include <algorithm>
#include <string_view>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"
#include "platform/parts/console.h"

namespace pc {

// The numbers the library hands back for the registered driver and font.
constexpr int16_t kDriverNumber = VGA;
constexpr int16_t kFontNumber = TriplexFont;
constexpr uint16_t kMaxTextSize = 10;

Graph::Graph(Machine& m, Clock& clock, VideoMemory& screen)
    : m_(m), clock_(clock), screen_(screen) {}

void Graph::CheckTick() {
  clock_.SetMark(clock_.Now() + kTickCheckNs);
  m_.Spend(0);
}

// Compares the names' characters, not the addresses. A refusal is both returned and kept in
// result_; success leaves an earlier error there for GraphResult.
int16_t Graph::RegisterBGIdriver(const DriverImage* driver) {
  m_.Spend(cost::kCall);
  if (driver == nullptr || std::string_view(driver->name) != EgaVgaDriver.name) {
    result_ = grInvalidDriver;
    return grInvalidDriver;
  }
  driver_registered_ = true;
  return kDriverNumber;
}

int16_t Graph::RegisterBGIfont(const FontImage* font) {
  m_.Spend(cost::kCall);
  if (font == nullptr || std::string_view(font->name) != TriplexFontImage.name) {
    result_ = grInvalidFont;
    return grInvalidFont;
  }
  // SetTextStyle refuses TriplexFont until this is set; closing or reopening the mode does not
  // clear it.
  font_registered_ = true;
  return kFontNumber;
}

// Nothing is loaded from disk: the driver is built in, so registering it first is not needed and
// the path is not used.
void Graph::InitGraph(int16_t& driver, int16_t& mode, std::string_view /*path*/) {
  m_.Spend(cost::kModeSet);
  // On failure `driver` carries the error code back and `mode` is left as it came.
  if (driver != Detect && driver != VGA) {
    result_ = grInvalidDriver;
    driver = grInvalidDriver;
    return;
  }
  // With the mode already open the display is not opened again; the call then only resets screen
  // and state through OpenMode.
  if (!open_ && !m_.backend().OpenDisplay(m_)) {
    result_ = grNotDetected;
    driver = grNotDetected;
    return;
  }
  driver = VGA;
  mode = VGAHi;
  mode_ = VGAHi;
  OpenMode();
}

int16_t Graph::GraphResult() {
  m_.Spend(cost::kCall);
  // Reading clears the error, so a second call gives grOk. Successful operations do not clear it:
  // it is the latest failure since the last read.
  const int16_t result = result_;
  result_ = grOk;
  return result;
}

void Graph::SetGraphMode(int16_t mode) {
  m_.Spend(cost::kModeSet);
  if (!open_) {
    result_ = grNoInitGraph;
    return;
  }
  if (mode != VGAHi) {
    result_ = grError;
    return;
  }
  OpenMode();
}

int16_t Graph::GetGraphMode() {
  m_.Spend(cost::kCall);
  return mode_;
}

void Graph::CloseGraph() {
  m_.Spend(cost::kModeSet);
  if (!open_) return;
  open_ = false;
  screen_.LetGo();
  m_.console.GraphicsModeClosed();
}

int16_t Graph::GetMaxX() {
  m_.Spend(cost::kCall);
  return kScreenWidth - 1;
}

int16_t Graph::GetMaxY() {
  m_.Spend(cost::kCall);
  return kScreenHeight - 1;
}

uint16_t Graph::GetMaxColor() {
  m_.Spend(cost::kCall);
  return 15;
}

// The full reset shared by InitGraph and SetGraphMode: setting the current mode again also blanks
// the screen and loses colours, styles and text position.
void Graph::OpenMode() {
  open_ = true;
  m_.video.pixels.fill(0);
  m_.video.ResetPalette();
  RestoreDefaults();
  m_.console.GraphicsModeOpened();
}

void Graph::RestoreDefaults() {
  state_ = State{};
  // Drawing reads colour_, not state_.colour; without this the old colour would outlive the reset.
  colour_ = state_.colour;
  for (size_t i = 0; i < state_.palette.size(); ++i) state_.palette[i] = kDefaultPalette[i];
}

// Entry 0 shows what entry `colour` of the palette shows; the palette as set keeps its entry 0, so
// SetBkColor(0) brings the original background back.
void Graph::SetBkColor(uint16_t colour) {
  m_.Spend(cost::kCall);
  if (!open_) return;
  state_.bk_colour = colour;
  m_.video.palette[0] = static_cast<uint8_t>(state_.palette[colour & 15] & 63);
}

void Graph::SetFillStyle(uint16_t pattern, uint16_t colour) {
  m_.Spend(cost::kCall);
  // FillBrush indexes the table unchecked and relies on this test. A refused call keeps the
  // previous style and colour.
  if (pattern >= raster::kFillPatterns.size()) {
    result_ = grError;
    return;
  }
  state_.fill_pattern = pattern;
  state_.fill_colour = colour;
}

void Graph::SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness) {
  m_.Spend(cost::kCall);
  if (style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    result_ = grError;
    return;
  }
  state_.line_style = style;
  // `pattern` counts only for UserBitLn; DashedLn, for instance, stores 0xF8F8 whatever was
  // passed.
  state_.line_pattern = style == UserBitLn ? pattern : raster::kLinePatterns[style];
  state_.thickness = thickness;
}

void Graph::SetWriteMode(int16_t mode) {
  m_.Spend(cost::kCall);
  if (mode != CopyPut && mode != XORPut) {
    result_ = grError;
    return;
  }
  state_.write_mode = mode;
}

// Sizes 0 and above 10 are taken as 1 and 10. The Triplex font needs registering first.
void Graph::SetTextStyle(uint16_t font, uint16_t direction, uint16_t size) {
  m_.Spend(cost::kCall);
  const bool known_font = font == DefaultFont || (font == TriplexFont && font_registered_);
  if (!known_font) {
    result_ = grInvalidFont;
    return;
  }
  // Both checks come before the first store, so a refused call changes none of the three settings.
  if (direction != HorizDir && direction != VertDir) {
    result_ = grError;
    return;
  }
  state_.font = font;
  state_.direction = direction;
  state_.text_size = size == 0 ? 1 : std::min(size, kMaxTextSize);
}

void Graph::SetPalette(uint16_t entry, int16_t value) {
  m_.Spend(cost::kCall);
  if (!open_) return;
  if (entry > 15) {
    result_ = grError;
    return;
  }
  // The value is kept whole here and cut to six bits for the hardware: 70 is stored as 70 but
  // shown as 6.
  state_.palette[entry] = value;
  m_.video.palette[entry] = static_cast<uint8_t>(value & 63);
}

void Graph::SetRGBPalette(int16_t reg, int16_t r, int16_t g, int16_t b) {
  m_.Spend(cost::kCall);
  if (!open_) return;
  // Components wrap, they are not clamped: 63 stays 63, 64 becomes 0.
  const auto six = [](int16_t v) { return static_cast<uint8_t>(v & 63); };
  m_.video.dac[reg & 255] = Rgb6{six(r), six(g), six(b)};
}

raster::Pen Graph::LinePen() const {
  return raster::Pen{DrawColour(), state_.line_pattern, state_.thickness == ThickWidth,
                     state_.write_mode == XORPut};
}

raster::Pen Graph::EdgePen() const {
  return raster::Pen{DrawColour(), state_.line_pattern, state_.thickness == ThickWidth, false};
}

raster::Pen Graph::OutlinePen() const {
  return raster::Pen{DrawColour(), 0xFFFF, state_.thickness == ThickWidth, false};
}

raster::Brush Graph::FillBrush() const {
  // The colour is masked here, so state() still reports it as SetFillStyle got it. The brush
  // points into a constant table and stays valid after the call.
  return raster::Brush{static_cast<uint8_t>(state_.fill_colour & 15),
                       &raster::kFillPatterns[state_.fill_pattern]};
}

}  // namespace pc
