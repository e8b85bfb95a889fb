// The signals that end a program from outside and that it may catch to clean up first: SIGINT,
// SIGTERM, SIGHUP and SIGPIPE on a POSIX system; on Windows, Ctrl+C, Ctrl+Break and SIGTERM (its
// other ways to end a program, the console window closed or the process ended, stop it at once).
#pragma once

#include <filesystem>
#include <span>

namespace pc::os {

std::span<const int> EndingSignals();

// Those signals in the words a help text gives a user.
extern const char kEndingSignalsSaid[];

// Removes `file` at once, as a signal handler may: nothing is allocated.
void RemoveNow(const std::filesystem::path& file);

}  // namespace pc::os
