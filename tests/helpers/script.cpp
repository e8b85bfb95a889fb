/*
 * Parses script text, turning a parse error into a recorded failure and an empty script, so the
 * calling test continues.
 */
#include "tests/helpers/script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pc::testing {

headless::Script ParseOrFail(std::string_view text) {
  std::string error;
  std::optional<headless::Script> script = headless::ParseScript(text, error);
  if (!script) {
    ADD_FAILURE() << "bad script: " << error;
    return {};
  }
  return *script;
}

}  // namespace pc::testing
