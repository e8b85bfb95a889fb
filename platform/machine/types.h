// Small value types and the library's named constants, shared by every part of the simulated PC
// and by the programs.
#pragma once

#include <cstdint>

#include "platform/support/colour.h"  // Rgb6, the DAC's colours

namespace pc {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// One point of a polygon, as FillPoly takes it.
struct PointType {
  int16_t x = 0;
  int16_t y = 0;
};

// Time of day as the clock reports it.
struct TimeOfDay {
  uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  bool operator==(const TimeOfDay&) const = default;
};

// The four registers of an interrupt call. The programs use AX to CX for the mouse driver.
struct Registers {
  uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
  bool operator==(const Registers&) const = default;
};

// Graphics drivers and modes.
inline constexpr int16_t Detect = 0;
inline constexpr int16_t VGA = 9;
inline constexpr int16_t VGAHi = 2;

// GraphResult codes.
inline constexpr int16_t grOk = 0;
inline constexpr int16_t grNoInitGraph = -1;
inline constexpr int16_t grNotDetected = -2;
inline constexpr int16_t grInvalidDriver = -4;
inline constexpr int16_t grError = -11;
inline constexpr int16_t grInvalidFont = -13;

// Line styles and thicknesses.
inline constexpr uint16_t SolidLn = 0;
inline constexpr uint16_t DottedLn = 1;
inline constexpr uint16_t CenterLn = 2;
inline constexpr uint16_t DashedLn = 3;
inline constexpr uint16_t UserBitLn = 4;
inline constexpr uint16_t NormWidth = 1;
inline constexpr uint16_t ThickWidth = 3;

// Write modes and put modes.
inline constexpr int16_t CopyPut = 0;
inline constexpr int16_t XORPut = 1;
inline constexpr int16_t OrPut = 2;   // PutImage only
inline constexpr int16_t AndPut = 3;  // PutImage only
inline constexpr int16_t NotPut = 4;  // PutImage only: the block's colours inverted

// Fill patterns.
inline constexpr uint16_t EmptyFill = 0;
inline constexpr uint16_t SolidFill = 1;
inline constexpr uint16_t LineFill = 2;
inline constexpr uint16_t LtSlashFill = 3;
inline constexpr uint16_t SlashFill = 4;
inline constexpr uint16_t BkSlashFill = 5;
inline constexpr uint16_t LtBkSlashFill = 6;
inline constexpr uint16_t HatchFill = 7;
inline constexpr uint16_t XHatchFill = 8;
inline constexpr uint16_t InterleaveFill = 9;
inline constexpr uint16_t WideDotFill = 10;
inline constexpr uint16_t CloseDotFill = 11;

// Fonts and directions.
inline constexpr uint16_t DefaultFont = 0;
inline constexpr uint16_t TriplexFont = 1;
inline constexpr uint16_t HorizDir = 0;
inline constexpr uint16_t VertDir = 1;

// The in-memory driver and font images that RegisterBGIdriver and RegisterBGIfont accept.
struct DriverImage {
  const char* name;
};
struct FontImage {
  const char* name;
};
inline constexpr DriverImage EgaVgaDriver{"EGAVGA"};
inline constexpr FontImage TriplexFontImage{"TRIP"};

}  // namespace pc
