// The window's actions: the table's keys do them, --help and the title take them from it, and
// every place a player reads about the window's keys names each one as the table does.
#include "platform/hosts/window/host_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/hosts/window/launch_options.h"
#include "platform/hosts/window/window_title.h"
#include "tests/helpers/manual_text.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::window {
namespace {

std::string Source(const std::string& file) {
  return pc::testing::ReadFile(std::string(SOURCE_DIR) + "/" + file);
}

// A document the build writes the keys into.
std::string Built(const std::string& file) {
  return pc::testing::ReadFile(std::string(KEY_DOCUMENTS_DIR) + "/" + file);
}

bool HasLineStarting(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(start) && (line.size() == start.size() || line[start.size()] == ' ')) {
      return true;
    }
  }
  return false;
}

TEST(HostActions, EachIsDocumentedWhereAPlayerLooks) {
  const std::string readme = Source("README.md");
  const std::string windows = Built("README.txt");
  const std::string help = ParseCommandLine("hunt", std::vector<std::string>{"--help"}).message;
  for (const HostActionRow& row : kHostActions) {
    const std::string keys(row.keys_said);
    EXPECT_NE(readme.find("| " + keys + " |"), std::string::npos) << keys << " in the README";
    EXPECT_TRUE(HasLineStarting(windows, "  " + keys)) << keys << " in README.txt";
    EXPECT_TRUE(HasLineStarting(help, "  " + keys)) << keys << " in --help";
    for (const char* page : {"hunt.6", "aim.6"}) {
      const auto lines = pc::testing::ManualFontLines(Built(page));
      EXPECT_NE(std::find(lines.begin(), lines.end(), keys), lines.end()) << keys << " in " << page;
    }
    if (row.page_control.empty()) continue;
    // The pages have a button for it, and their help says which.
    for (const char* page : {"site/hunt.html", "site/aim.html"}) {
      const std::string html = Source(page);
      const size_t said = html.find("The window's keys in the page");
      ASSERT_NE(said, std::string::npos) << page;
      const std::string control(row.page_control);
      EXPECT_NE(html.find(">" + control + "</button>"), std::string::npos) << control << page;
      EXPECT_NE(html.find(control, said), std::string::npos)
          << control << " in " << page << "'s help";
    }
  }
}

TEST(HostActions, KeysFindTheirActionAltOnlyWhereTheTableSays) {
  EXPECT_EQ(ActionOfKey(SDLK_F8, false), HostAction::Pause);
  EXPECT_EQ(ActionOfKey(SDLK_PAUSE, false), HostAction::Pause);
  EXPECT_EQ(ActionOfKey(SDLK_F11, true), HostAction::Screenshot);
  EXPECT_EQ(ActionOfKey(SDLK_RETURN, true), HostAction::Fullscreen);
  EXPECT_EQ(ActionOfKey(SDLK_KP_ENTER, true), HostAction::Fullscreen);
  EXPECT_EQ(ActionOfKey(SDLK_RETURN, false), std::nullopt);
  EXPECT_EQ(ActionOfKey(SDLK_F1, false), std::nullopt);
  EXPECT_EQ(ActionOfKey(SDLK_UNKNOWN, false), std::nullopt);
}

// The title names each state that holds by the table's word, in the table's order.
TEST(HostActions, TheTitleSaysTheStatesThatHold) {
  HostStates all;
  std::string words;
  for (const HostActionRow& row : kHostActions) {
    if (row.state == nullptr) continue;
    all.*row.state = true;
    // Fast forward is not said while paused: nothing moves.
    if (row.state == &HostStates::fast) continue;
    words += (words.empty() ? "" : ", ") + std::string(row.state_word);
  }
  EXPECT_EQ(WindowTitle("aim", all), "ZUVMEKO - aim (" + words + ")");
}

}  // namespace
}  // namespace pc::window
