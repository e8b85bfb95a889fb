// What a program sees of its machine: the graphics library's, the runtime's and DOS's operations
// under their own names. A program derives from Dos and calls them as it would have on the PC.
// Names only: each forwards to the part of the machine that does the work.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/machine/machine.h"

namespace pc {

class Dos {
 public:
  explicit Dos(Machine& m) : m_(m) {}

 protected:
  Machine& machine() { return m_; }

  // Graphics library.
  int16_t RegisterBGIdriver(const DriverImage* d) { return m_.graph.RegisterBGIdriver(d); }
  int16_t RegisterBGIfont(const FontImage* f) { return m_.graph.RegisterBGIfont(f); }
  void InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
    m_.graph.InitGraph(driver, mode, path);
  }
  int16_t GraphResult() { return m_.graph.GraphResult(); }
  void SetGraphMode(int16_t mode) { m_.graph.SetGraphMode(mode); }
  int16_t GetGraphMode() { return m_.graph.GetGraphMode(); }
  void CloseGraph() { m_.graph.CloseGraph(); }
  int16_t GetMaxX() { return m_.graph.GetMaxX(); }
  int16_t GetMaxY() { return m_.graph.GetMaxY(); }
  uint16_t GetMaxColor() { return m_.graph.GetMaxColor(); }
  void SetColor(uint16_t c) { m_.graph.SetColor(c); }
  void SetBkColor(uint16_t c) { m_.graph.SetBkColor(c); }
  void SetFillStyle(uint16_t pattern, uint16_t c) { m_.graph.SetFillStyle(pattern, c); }
  void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness) {
    m_.graph.SetLineStyle(style, pattern, thickness);
  }
  void SetWriteMode(int16_t mode) { m_.graph.SetWriteMode(mode); }
  void SetTextStyle(uint16_t font, uint16_t dir, uint16_t size) {
    m_.graph.SetTextStyle(font, dir, size);
  }
  void SetPalette(uint16_t entry, int16_t value) { m_.graph.SetPalette(entry, value); }
  void SetRGBPalette(int16_t reg, int16_t r, int16_t g, int16_t b) {
    m_.graph.SetRGBPalette(reg, r, g, b);
  }
  void ClearDevice() { m_.graph.ClearDevice(); }
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { m_.graph.Line(x1, y1, x2, y2); }
  void Circle(int16_t x, int16_t y, uint16_t r) { m_.graph.Circle(x, y, r); }
  void Ellipse(int16_t x, int16_t y, uint16_t start, uint16_t end, uint16_t rx, uint16_t ry) {
    m_.graph.Ellipse(x, y, start, end, rx, ry);
  }
  void FillEllipse(int16_t x, int16_t y, uint16_t rx, uint16_t ry) {
    m_.graph.FillEllipse(x, y, rx, ry);
  }
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { m_.graph.Bar(x1, y1, x2, y2); }
  void Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, bool top) {
    m_.graph.Bar3D(x1, y1, x2, y2, depth, top);
  }
  void FillPoly(uint16_t count, const PointType* points) { m_.graph.FillPoly(count, points); }
  void PutPixel(int16_t x, int16_t y, uint16_t c) { m_.graph.PutPixel(x, y, c); }
  void OutText(std::string_view s) { m_.graph.OutText(s); }
  void OutTextXY(int16_t x, int16_t y, std::string_view s) { m_.graph.OutTextXY(x, y, s); }
  uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return m_.graph.ImageSize(x1, y1, x2, y2);
  }
  void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> block) {
    m_.graph.GetImage(x1, y1, x2, y2, block);
  }
  void PutImage(int16_t x, int16_t y, std::span<const uint8_t> block, int16_t mode) {
    m_.graph.PutImage(x, y, block, mode);
  }

  // Keyboard.
  bool KeyPressed() { return m_.keyboard.KeyPressed(); }
  uint8_t ReadKey() { return m_.keyboard.ReadKey(); }

  // Text console.
  void ClrScr() { m_.console.ClrScr(); }
  void TextColor(uint8_t c) { m_.console.TextColor(c); }
  void Write(std::string_view s) { m_.console.Write(s); }
  void Write(int32_t n) { m_.console.Write(n); }
  void WriteLn(std::string_view s = {}) { m_.console.WriteLn(s); }
  void WriteLn(int32_t n) { m_.console.WriteLn(n); }
  int16_t ReadInteger() { return m_.console.ReadInteger(); }

  // Speaker, clock, random numbers.
  void Sound(uint16_t hz) { m_.speaker.Sound(hz); }
  void NoSound() { m_.speaker.NoSound(); }
  void Delay(uint16_t ms) { m_.clock.Delay(ms); }
  void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths) {
    m_.clock.GetTime(hour, minute, second, hundredths);
  }
  void Randomize() { m_.random.Randomize(); }
  uint16_t Random(uint16_t n) { return m_.random.Random(n); }

  // Interrupts: 0x33 reaches the mouse driver.
  void Intr(uint8_t number, Registers& regs) { m_.Intr(number, regs); }

  // Files and heap.
  bool OpenRead(File& f, std::string_view name) { return m_.files.Open(f, name); }
  void BlockRead(File& f, std::span<uint8_t> buffer) { m_.files.BlockRead(f, buffer); }
  void Close(File& f) { m_.files.Close(f); }
  std::span<uint8_t> GetMem(uint16_t size) { return m_.heap.GetMem(size); }
  void FreeMem(std::span<uint8_t> block) { m_.heap.FreeMem(block); }

  // Program end.
  [[noreturn]] void Halt(int code) { m_.Halt(code); }
  [[noreturn]] void RunError(int code) { m_.RunError(code); }

 private:
  Machine& m_;
};

}  // namespace pc
