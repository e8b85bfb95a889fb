/*
 * Runs the routines in a fixed order: the logo opens the display that the question and the loop
 * draw on.
 */
#include "aim/program.h"

namespace aim {

void Main(pc::Machine& machine) {
  Practice practice(machine);
  practice.Run();
}

void Practice::Run() {
  ShowLogo();
  AskLength();
  PracticeLoop();
  ShowTally();
}

}  // namespace aim
