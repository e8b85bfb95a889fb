// The game: start-up, title, menu, hunts, credits and the closing.
#pragma once

namespace pc {
class Machine;
}

namespace hunt {

// Runs the whole game on the machine; it ends by ending the program (pc::ProgramExit).
void Main(pc::Machine& machine);

}  // namespace hunt
