/*
 * Closes the display before printing the hit count as text, then holds until code 27 and halts.
 */
#include "aim/program.h"

namespace aim {

void Practice::ShowTally() {
  CloseGraph();
  WriteLn("tal\xA0latok sz\xA0ma:");
  WriteLn(HitTally);
  do {
    WaitKey = ReadKeyCode();
  } while (WaitKey != 27);
  Halt(0);
}

}  // namespace aim
