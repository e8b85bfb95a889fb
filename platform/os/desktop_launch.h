// Whether the program was started from the desktop (a menu, a dock, a file manager), with no
// terminal where a player reads what it writes on standard error, so that an end other than a
// normal one is shown in a message window as well. Started from a terminal or a script, nothing
// ever waits for a click.
#pragma once

namespace pc::os {

// POSIX: the desktop entry says so, starting the program with ZUVMEKO_LAUNCHED_FROM=desktop in
// its environment, and standard error leads to no terminal. Windows: started with no console and
// no standard error of its own (a double-click in Explorer).
bool StartedFromDesktop();

// The environment variable and value by which a desktop entry says so.
inline constexpr const char* kDesktopLaunchVariable = "ZUVMEKO_LAUNCHED_FROM";
inline constexpr const char* kDesktopLaunchValue = "desktop";

}  // namespace pc::os
