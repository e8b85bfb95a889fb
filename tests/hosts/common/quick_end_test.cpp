#include "platform/hosts/common/quick_end.h"

#include <gtest/gtest.h>

namespace pc::host {
namespace {

TEST(QuickEnd, OnlyHuntsEndAtSecondZeroWithoutADisplayAreExplained) {
  const std::string words = QuickEndWords("hunt", {10, 20, 0, 37}, false, 0);
  EXPECT_NE(words.find("10:20:00"), std::string::npos) << words;
  EXPECT_NE(words.find("first second of a minute"), std::string::npos) << words;
  const struct {
    const char* program;
    TimeOfDay start;
    bool display_opened;
    int exit_code;
  } others[] = {
      {"hunt", {10, 20, 1, 0}, false, 0},  // another second: no display means a failure
      {"hunt", {10, 20, 0, 0}, true, 0},   // the screen was opened: an ordinary run
      {"hunt", {10, 20, 0, 0}, false, 3},  // the display could not be opened
      {"aim", {10, 20, 0, 0}, false, 0},
  };
  for (const auto& o : others) {
    EXPECT_EQ(QuickEndWords(o.program, o.start, o.display_opened, o.exit_code), "")
        << o.program << " " << o.start.second << " " << o.display_opened << " " << o.exit_code;
  }
}

}  // namespace
}  // namespace pc::host
