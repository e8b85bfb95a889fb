// The terminal a program was started from. On Windows the programs with a window of their own are
// built without a console, so that a double-click opens no console window; started from a command
// prompt, they write to its console all the same. The console shows UTF-8, as a POSIX terminal
// does.
#pragma once

namespace pc::os {

// Standard output and error lead to the starter's console where they lead nowhere else, and the
// console takes UTF-8 while the program runs. Called first thing in main.
void UseStartersConsole();

// Whether the console a program of the console's own kind (pcrun) writes to was opened for it
// alone, as Windows does for one started from Explorer (a double-click, a file dropped on it):
// that console closes the moment the program ends, before anyone has read it. Never on POSIX.
bool ConsoleClosesAtEnd();

}  // namespace pc::os
