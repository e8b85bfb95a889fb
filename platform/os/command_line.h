// A program's command line as UTF-8 words. POSIX gives main its arguments as the bytes they are.
// Windows gives main its command line in the system's code page, which turns a letter it cannot
// hold into another ("Ő" into "O"): there the process's own command line is read from its UTF-16.
#pragma once

#include <string>
#include <vector>

namespace pc::os {

// The arguments after the program's name. An argv that is not the one the process was started
// with (a test's) is taken as UTF-8 as it stands.
std::vector<std::string> Arguments(int argc, const char* const* argv);

}  // namespace pc::os
