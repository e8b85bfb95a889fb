// What each operation took on a 486-class PC with VGA, in nanoseconds of emulated time: a fixed
// cost a call plus a cost a pixel touched. These make the programs' busy loops and undelayed
// animations run at their period speed. The calibration is checked by the tests against the
// durations the programs were written for.
#pragma once

#include <cstdint>

namespace pc::cost {

// Graphics library.
inline constexpr int64_t kCall = 800;            // any library call, SetColor included
inline constexpr int64_t kPutPixel = 2'000;      // on top of kCall
inline constexpr int64_t kSpanPixel = 30;        // a pixel of a horizontal fill (Bar, ClearDevice)
inline constexpr int64_t kPlotPixel = 1'400;     // a pixel plotted alone (lines, circles, text)
inline constexpr int64_t kOffscreenPoint = 50;   // a computed point that the clip drops
inline constexpr int64_t kImageCall = 50'000;    // GetImage, PutImage set-up
inline constexpr int64_t kImagePixel = 800;      // a pixel of GetImage or PutImage
inline constexpr int64_t kModeSet = 50'000'000;  // InitGraph, SetGraphMode, CloseGraph

// Keyboard, mouse, console, speaker, clock, files, heap.
inline constexpr int64_t kKeyPoll = 20'000;            // a look into the key buffer
inline constexpr int64_t kMouseCall = 60'000;          // an interrupt 0x33 call
inline constexpr int64_t kSpeaker = 5'000;             // Sound, NoSound
inline constexpr int64_t kConsoleChar = 10'000;        // a character written to the console
inline constexpr int64_t kTeletypeChar = 40'000;       // and drawn on the graphics screen
inline constexpr int64_t kTeletypeScroll = 8'000'000;  // the graphics screen moved up a line
inline constexpr int64_t kClrScr = 200'000;            // clearing the text screen
inline constexpr int64_t kDelayCall = 2'000;           // entering Delay
inline constexpr int64_t kClockRead = 5'000;           // GetTime, Randomize
inline constexpr int64_t kRandom = 2'000;              // Random
inline constexpr int64_t kFileOpen = 5'000'000;        // opening a file
inline constexpr int64_t kFileByte = 1'000;            // a byte read from a file
inline constexpr int64_t kHeapCall = 10'000;           // GetMem, FreeMem

}  // namespace pc::cost
