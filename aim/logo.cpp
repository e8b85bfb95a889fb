#include <array>

#include "aim/program.h"

namespace aim {
namespace {

struct Stroke {
  int16_t x1, y1, x2, y2;
};

// The block letters Z, U and V between y = 100 and y = 300, nine strokes in all. Z: a stem with its
// top arm to the left and its bottom arm to the right, the diagonal stood upright. U: two stems and
// the arm between them. V: two stems cut short and the block between their feet, so that the
// corners of its bottom stay open.
constexpr std::array<Stroke, 9> kLetterStrokes = {{
    {50, 100, 100, 130},
    {100, 100, 130, 300},
    {130, 270, 180, 300},
    {200, 100, 230, 300},
    {290, 100, 320, 300},
    {230, 270, 290, 300},
    {330, 100, 360, 250},
    {375, 250, 475, 300},
    {490, 100, 520, 250},
}};

}  // namespace

void Practice::ShowLogo() {
  AimX = 320;
  AimY = 240;
  AimColour = 9;

  int16_t driver = pc::Detect;
  int16_t mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != pc::grOk) Halt(1);

  SetColor(4);
  SetFillStyle(pc::SolidFill, 4);
  for (const Stroke& s : kLetterStrokes) Bar3D(s.x1, s.y1, s.x2, s.y2, 10, true);

  SetTextStyle(pc::DefaultFont, pc::HorizDir, 5);
  SetColor(6);
  OutTextXY(380, 220, "MEKO");
  Ellipse(250, 50, 0, 360, 10, 20);
  Line(235, 50, 265, 50);
  Line(250, 25, 250, 75);

  do {
    WaitKey = ReadKeyCode();
  } while (WaitKey != 32);

  for (int16_t step = 0; step <= 300; ++step) {
    Sound(50);
    // The pause is a counted loop of SetColor calls, as slow as the machine is.
    for (int count = 0; count <= 5000; ++count) SetColor(0);
    Line(0, static_cast<int16_t>(step + 4), 580, static_cast<int16_t>(step + 4));
  }
  NoSound();
  SetTextStyle(pc::DefaultFont, pc::HorizDir, 2);
  ClearDevice();
}

}  // namespace aim
