/*
 * Gives a program its library calls: apart from interrupts and program end, which go to the
 * Machine itself, each method passes its arguments unchanged to one part, reached through the
 * public references of the Machine held in `m_`. Nothing is checked, stored or charged here;
 * emulated time and yields to the backend come about below this layer. `m_` is a plain reference,
 * so the Machine must outlive the program object. The part headers are included because machine.h
 * only declares the part classes, and a call through such a reference needs the full type.
 */
#include "platform/machine/dos.h"

#include "platform/graph/graph.h"
#include "platform/parts/clock.h"
#include "platform/parts/console.h"
#include "platform/parts/files.h"
#include "platform/parts/heap.h"
#include "platform/parts/keyboard.h"
#include "platform/parts/random.h"
#include "platform/parts/speaker.h"

namespace pc {

// Graphics library.
int16_t Dos::RegisterBGIdriver(const DriverImage* d) {
  return m_.graph.RegisterBGIdriver(d);
}
int16_t Dos::RegisterBGIfont(const FontImage* f) {
  return m_.graph.RegisterBGIfont(f);
}
// `driver` and `mode` go down as references, so the part below can change the caller's own
// variables; a constant cannot be passed.
void Dos::InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
  m_.graph.InitGraph(driver, mode, path);
}
int16_t Dos::GraphResult() {
  return m_.graph.GraphResult();
}
void Dos::SetGraphMode(int16_t mode) {
  m_.graph.SetGraphMode(mode);
}
int16_t Dos::GetGraphMode() {
  return m_.graph.GetGraphMode();
}
void Dos::CloseGraph() {
  m_.graph.CloseGraph();
}
int16_t Dos::GetMaxX() {
  return m_.graph.GetMaxX();
}
int16_t Dos::GetMaxY() {
  return m_.graph.GetMaxY();
}
uint16_t Dos::GetMaxColor() {
  return m_.graph.GetMaxColor();
}
void Dos::SetColor(uint16_t c) {
  m_.graph.SetColor(c);
}
void Dos::SetBkColor(uint16_t c) {
  m_.graph.SetBkColor(c);
}
void Dos::SetFillStyle(uint16_t pattern, uint16_t c) {
  m_.graph.SetFillStyle(pattern, c);
}
void Dos::SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness) {
  m_.graph.SetLineStyle(style, pattern, thickness);
}
void Dos::SetWriteMode(int16_t mode) {
  m_.graph.SetWriteMode(mode);
}
void Dos::SetTextStyle(uint16_t font, uint16_t dir, uint16_t size) {
  m_.graph.SetTextStyle(font, dir, size);
}
void Dos::SetPalette(uint16_t entry, int16_t value) {
  m_.graph.SetPalette(entry, value);
}
void Dos::SetRGBPalette(int16_t reg, int16_t r, int16_t g, int16_t b) {
  m_.graph.SetRGBPalette(reg, r, g, b);
}
void Dos::ClearDevice() {
  m_.graph.ClearDevice();
}
void Dos::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  m_.graph.Line(x1, y1, x2, y2);
}
void Dos::Circle(int16_t x, int16_t y, uint16_t r) {
  m_.graph.Circle(x, y, r);
}
void Dos::Ellipse(int16_t x, int16_t y, uint16_t start, uint16_t end, uint16_t rx, uint16_t ry) {
  m_.graph.Ellipse(x, y, start, end, rx, ry);
}
void Dos::FillEllipse(int16_t x, int16_t y, uint16_t rx, uint16_t ry) {
  m_.graph.FillEllipse(x, y, rx, ry);
}
void Dos::Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  m_.graph.Bar(x1, y1, x2, y2);
}
void Dos::Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, bool top) {
  m_.graph.Bar3D(x1, y1, x2, y2, depth, top);
}
// Only a pointer and a count go down, so nothing below can tell how long the array is: `count`
// must not exceed the points really there.
void Dos::FillPoly(uint16_t count, const PointType* points) {
  m_.graph.FillPoly(count, points);
}
void Dos::PutPixel(int16_t x, int16_t y, uint16_t c) {
  m_.graph.PutPixel(x, y, c);
}
void Dos::OutText(std::string_view s) {
  m_.graph.OutText(s);
}
void Dos::OutTextXY(int16_t x, int16_t y, std::string_view s) {
  m_.graph.OutTextXY(x, y, s);
}
uint16_t Dos::ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return m_.graph.ImageSize(x1, y1, x2, y2);
}
void Dos::GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<uint8_t> block) {
  m_.graph.GetImage(x1, y1, x2, y2, block);
}
void Dos::PutImage(int16_t x, int16_t y, std::span<const uint8_t> block, int16_t mode) {
  m_.graph.PutImage(x, y, block, mode);
}

// Keyboard.
bool Dos::KeyPressed() {
  return m_.keyboard.KeyPressed();
}
uint8_t Dos::ReadKey() {
  return m_.keyboard.ReadKey();
}

// Text console.
void Dos::ClrScr() {
  m_.console.ClrScr();
}
void Dos::TextColor(uint8_t c) {
  m_.console.TextColor(c);
}
void Dos::Write(std::string_view s) {
  m_.console.Write(s);
}
// A single char lands here by integral promotion, not in the text overload: Write('A') passes the
// number 65. Pass a string to write a character.
void Dos::Write(int32_t n) {
  m_.console.Write(n);
}
void Dos::WriteLn(std::string_view s) {
  m_.console.WriteLn(s);
}
void Dos::WriteLn(int32_t n) {
  m_.console.WriteLn(n);
}
int16_t Dos::ReadInteger() {
  return m_.console.ReadInteger();
}

// Speaker, clock, random numbers.
void Dos::Sound(uint16_t hz) {
  m_.speaker.Sound(hz);
}
void Dos::NoSound() {
  m_.speaker.NoSound();
}
void Dos::Delay(uint16_t ms) {
  m_.clock.Delay(ms);
}
void Dos::GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths) {
  m_.clock.GetTime(hour, minute, second, hundredths);
}
void Dos::Randomize() {
  m_.random.Randomize();
}
uint16_t Dos::Random(uint16_t n) {
  return m_.random.Random(n);
}

// Interrupts: 0x33 reaches the mouse driver.
void Dos::Intr(uint8_t number, Registers& regs) {
  m_.Intr(number, regs);
}

// Files and heap.
bool Dos::OpenRead(File& f, std::string_view name) {
  return m_.files.Open(f, name);
}
void Dos::BlockRead(File& f, std::span<uint8_t> buffer) {
  m_.files.BlockRead(f, buffer);
}
void Dos::Close(File& f) {
  m_.files.Close(f);
}
// The 16-bit size limits a request to 65535 bytes, and a larger argument wraps on the way in:
// 65536 arrives as 0. The span does not free its block when it goes out of scope.
std::span<uint8_t> Dos::GetMem(uint16_t size) {
  return m_.heap.GetMem(size);
}
void Dos::FreeMem(std::span<uint8_t> block) {
  m_.heap.FreeMem(block);
}

// Program end.
void Dos::Halt(int code) {
  m_.Halt(code);
}
// Writes the error line to the console before throwing the same ProgramExit, so the message is out
// by the time Machine::Run flushes the console copy.
void Dos::RunError(int code) {
  m_.RunError(code);
}

}  // namespace pc
