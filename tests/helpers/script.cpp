#include "tests/helpers/script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pc::testing {

script::Script ParseOrFail(std::string_view text) {
  std::string error;
  std::optional<script::Script> script = script::ParseScript(text, error);
  if (!script) {
    ADD_FAILURE() << "bad script: " << error;
    return {};
  }
  return *script;
}

}  // namespace pc::testing
