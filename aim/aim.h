// The practice program: its logo, its length question, the practice loop and the tally.
#pragma once

namespace pc {
class Machine;
}

namespace aim {

// Runs the whole program on the machine; it ends by ending the program (pc::ProgramExit).
void Main(pc::Machine& machine);

}  // namespace aim
