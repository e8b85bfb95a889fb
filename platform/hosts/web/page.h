// The browser page's entry: runs a program on a machine whose host is the page, again and again as
// the player starts it anew or opens a replay. Each program's browser main is this one call.
#pragma once

#include <functional>
#include <string>

#include "platform/machine/machine.h"

namespace pc::web {

[[noreturn]] void RunInPage(const std::string& program_name,
                            const std::function<void(Machine&)>& program);

}  // namespace pc::web
