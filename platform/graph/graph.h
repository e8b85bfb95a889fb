// The graphics library: the drawing state and every drawing operation, under the library's names,
// working on the machine's video memory. Everything is clipped to the screen: whatever the
// coordinates, nothing outside video memory is read or written. Each operation charges its period
// cost to the emulated clock (costs.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/machine/costs.h"
#include "platform/machine/types.h"
#include "platform/parts/clock.h"
#include "platform/parts/video.h"

namespace pc {

class Machine;
namespace raster {
struct Pen;
struct Brush;
}  // namespace raster

class Graph {
 public:
  // The machine is still being made: its clock comes on its own.
  Graph(Machine& m, Clock& clock, VideoMemory& screen);

  // Opening and closing.
  int16_t RegisterBGIdriver(const DriverImage* driver);
  int16_t RegisterBGIfont(const FontImage* font);
  void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
  int16_t GraphResult();
  void SetGraphMode(int16_t mode);
  int16_t GetGraphMode();
  void CloseGraph();
  int16_t GetMaxX();
  int16_t GetMaxY();
  uint16_t GetMaxColor();

  // Drawing state.
  // ChargeCall spelled out so that the colour's store comes after the clock's: in the programs'
  // busy loops that order measured faster.
  void SetColor(uint16_t colour) {
    const bool mark = clock_.AdvanceToMark(cost::kCall);
    colour_ = colour;
    if (mark) [[unlikely]]
      CheckTick();
  }
  void SetBkColor(uint16_t colour);
  void SetFillStyle(uint16_t pattern, uint16_t colour);
  void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness);
  void SetWriteMode(int16_t mode);
  void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);
  void SetPalette(uint16_t entry, int16_t value);
  void SetRGBPalette(int16_t reg, int16_t r, int16_t g, int16_t b);

  // Drawing.
  void ClearDevice();
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void Circle(int16_t x, int16_t y, uint16_t radius);
  void Ellipse(int16_t x, int16_t y, uint16_t start_angle, uint16_t end_angle, uint16_t x_radius,
               uint16_t y_radius);
  void FillEllipse(int16_t x, int16_t y, uint16_t x_radius, uint16_t y_radius);
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, bool top);
  void FillPoly(uint16_t count, const PointType* points);
  // Here, so that a picture painted a pixel a call costs little more than the call: drawn in its
  // own colour whatever the write mode, through the pointer that video memory lets it keep while
  // the mode is open (VideoMemory::Keep). The tick is looked for after the pixel is written, since
  // the look may yield to the host.
  void PutPixel(int16_t x, int16_t y, uint16_t colour) {
    const bool mark = clock_.AdvanceToMark(cost::kCall + cost::kPutPixel);
    if (static_cast<uint16_t>(x) < kScreenWidth && static_cast<uint16_t>(y) < kScreenHeight) {
      VideoPixel* pixels = pixels_;
      if (pixels == nullptr) [[unlikely]]
        pixels = KeepPixels();
      if (pixels != nullptr) {
        pixels[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] =
            static_cast<VideoPixel>(colour & 15);
      }
    }
    if (mark) [[unlikely]]
      CheckTick();
  }
  void OutText(std::string_view cp437);
  void OutTextXY(int16_t x, int16_t y, std::string_view cp437);

  // Image blocks: 6 + 4 * ceil(w / 8) * h bytes, at most 64 KB. ImageSize gives 0 and sets
  // GraphResult to grError for a larger one. GetImage and PutImage do nothing with a block too
  // small for the rectangle or the size it records.
  uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> block);
  void PutImage(int16_t x, int16_t y, std::span<const uint8_t> block, int16_t mode);

  bool IsOpen() const { return open_; }

  // The state the drawing operations work with, readable by tests and backends.
  struct State {
    uint16_t colour = 15;
    uint16_t bk_colour = 0;
    uint16_t fill_pattern = SolidFill;
    uint16_t fill_colour = 15;
    uint16_t line_style = SolidLn;
    uint16_t line_pattern = 0xFFFF;
    uint16_t thickness = NormWidth;
    int16_t write_mode = CopyPut;
    uint16_t font = DefaultFont;
    uint16_t direction = HorizDir;
    uint16_t text_size = 1;
    int16_t cp_x = 0, cp_y = 0;
    std::array<int16_t, 16> palette{};  // the palette as SetPalette last set it
  };
  State state() const {
    State s = state_;
    s.colour = static_cast<uint16_t>(colour_);
    return s;
  }

 private:
  friend class PixelRun;

  // The programs count their busy loops in SetColor calls (5001 a row of a wipe), so the cheapest
  // calls advance the clock here and let the machine look for its tick (Machine::Spend) only every
  // kTickCheckNs of emulated time, at the clock's mark.
  static constexpr int64_t kTickCheckNs = 50'000;
  void ChargeCall(int64_t ns) {
    if (clock_.AdvanceToMark(ns)) [[unlikely]]
      CheckTick();
  }
  [[gnu::cold]] void CheckTick();
  // Video memory's pointer for PutPixel, kept from here on while the mode is open; null while it
  // is closed.
  [[gnu::cold]] VideoPixel* KeepPixels();

  void RestoreDefaults();
  void OpenMode();
  // The drawing colour as the hardware takes it: its low 4 bits.
  uint8_t DrawColour() const { return colour_ & 15; }
  raster::Pen LinePen() const;     // straight lines: pattern, thickness, write mode
  raster::Pen OutlinePen() const;  // circle and ellipse outlines: thickness only
  raster::Pen EdgePen() const;     // FillPoly's and Bar3D's edges: pattern, thickness, never XOR
  raster::Brush FillBrush() const;

  Machine& m_;
  Clock& clock_;
  VideoMemory& screen_;
  VideoPixel* pixels_ = nullptr;  // kept by PutPixel while video memory lets it (VideoMemory::Keep)
  // The drawing colour lives here, not in state_ (state() puts it in its copy): in the
  // programs' SetColor loops a 16-bit store of it cost as much again as the whole call.
  uint32_t colour_ = State{}.colour;
  State state_;
  bool open_ = false;
  bool driver_registered_ = false;
  bool font_registered_ = false;
  int16_t result_ = grOk;
  int16_t mode_ = VGAHi;
};

}  // namespace pc
