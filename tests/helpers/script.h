// A script for a test's headless run, parsed; a bad script fails the test.
#pragma once

#include <string_view>

#include "platform/script/script.h"

namespace pc::testing {

script::Script ParseOrFail(std::string_view text);

}  // namespace pc::testing
