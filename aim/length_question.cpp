#include "aim/program.h"

namespace aim {

void Practice::AskLength() {
  AimRadiusX = 40;
  AimRadiusY = 20;
  TextColor(15);
  SetColor(15);
  OutText("Mennyi id\x93 legyen?");
  // The console's cursor stands at the top-left corner since the display was opened; the empty
  // line puts the echo of the answer just below the question.
  WriteLn();
  const int16_t answer = ReadInteger();
  PracticeLength = answer == 0 ? 300 : answer;
}

}  // namespace aim
