// RunInWindow with its latency figures written at the end, for the benchmark's measurements.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/machine.h"

namespace pc::window {

// As RunInWindow; when `figures` is set, writes the input-to-frame latency there at the end.
int RunInWindow(const std::string& program_name, const std::function<void(Machine&)>& program,
                std::ostream* figures);

}  // namespace pc::window
