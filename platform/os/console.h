// The terminal a program was started from. On Windows the programs with a window of their own are
// built without a console, so that a double-click opens no console window; started from a command
// prompt, they write to its console all the same. The console shows UTF-8, as a POSIX terminal
// does.
#pragma once

namespace pc::os {

// Standard output and error lead to the starter's console where they lead nowhere else, and the
// console takes UTF-8 while the program runs. Called first thing in main.
void UseStartersConsole();

}  // namespace pc::os
