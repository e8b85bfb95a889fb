// What a program sees of its machine: the graphics library's, the runtime's and DOS's operations
// under their own names. A program derives from Dos and calls them as it would have on the PC.
// Names only: each forwards to the part of the machine that does the work (dos.cpp), so that a
// program's sources do not depend on the parts' headers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/machine/machine.h"
#include "platform/parts/files.h"  // File, which programs hold

namespace pc {

class Dos {
 public:
  explicit Dos(Machine& m) : m_(m) {}

 protected:
  Machine& machine() { return m_; }

  // Graphics library.
  int16_t RegisterBGIdriver(const DriverImage* d);
  int16_t RegisterBGIfont(const FontImage* f);
  void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
  int16_t GraphResult();
  void SetGraphMode(int16_t mode);
  int16_t GetGraphMode();
  void CloseGraph();
  int16_t GetMaxX();
  int16_t GetMaxY();
  uint16_t GetMaxColor();
  void SetColor(uint16_t c);
  void SetBkColor(uint16_t c);
  void SetFillStyle(uint16_t pattern, uint16_t c);
  void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness);
  void SetWriteMode(int16_t mode);
  void SetTextStyle(uint16_t font, uint16_t dir, uint16_t size);
  void SetPalette(uint16_t entry, int16_t value);
  void SetRGBPalette(int16_t reg, int16_t r, int16_t g, int16_t b);
  void ClearDevice();
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void Circle(int16_t x, int16_t y, uint16_t r);
  void Ellipse(int16_t x, int16_t y, uint16_t start, uint16_t end, uint16_t rx, uint16_t ry);
  void FillEllipse(int16_t x, int16_t y, uint16_t rx, uint16_t ry);
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, bool top);
  void FillPoly(uint16_t count, const PointType* points);
  void PutPixel(int16_t x, int16_t y, uint16_t c);
  void OutText(std::string_view s);
  void OutTextXY(int16_t x, int16_t y, std::string_view s);
  uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> block);
  void PutImage(int16_t x, int16_t y, std::span<const uint8_t> block, int16_t mode);

  // Keyboard.
  bool KeyPressed();
  uint8_t ReadKey();

  // Text console.
  void ClrScr();
  void TextColor(uint8_t c);
  void Write(std::string_view s);
  void Write(int32_t n);
  void WriteLn(std::string_view s = {});
  void WriteLn(int32_t n);
  int16_t ReadInteger();

  // Speaker, clock, random numbers.
  void Sound(uint16_t hz);
  void NoSound();
  void Delay(uint16_t ms);
  void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths);
  void Randomize();
  uint16_t Random(uint16_t n);

  // Interrupts: 0x33 reaches the mouse driver.
  void Intr(uint8_t number, Registers& regs);

  // Files and heap.
  bool OpenRead(File& f, std::string_view name);
  void BlockRead(File& f, std::span<uint8_t> buffer);
  void Close(File& f);
  std::span<uint8_t> GetMem(uint16_t size);
  void FreeMem(std::span<uint8_t> block);

  // Program end.
  [[noreturn]] void Halt(int code);
  [[noreturn]] void RunError(int code);

 private:
  Machine& m_;
};

}  // namespace pc
