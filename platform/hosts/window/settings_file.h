// The window's settings file, settings.ini in the settings folder (platform/os/user_folders.h:
// $XDG_CONFIG_HOME/zuvmeko, by default ~/.config/zuvmeko; %APPDATA%\zuvmeko on Windows): the
// choices a player made, kept between runs, as lines "name = value" under "[window]". The file is
// shared by both programs and may be edited by hand: a line that is not a good setting is named and
// skipped, the rest count, and every line the program does not know (comments, other sections, a
// newer version's settings) is kept as it is when the file is written. A file that cannot be read,
// or is too long to be a settings file, is reported and left alone.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/window/window_choices.h"

namespace pc::window {

// The file's place by the environment; empty when it names no settings folder.
std::filesystem::path SettingsPath();

struct SettingsRead {
  ChoicesNamed choices;  // what the file's good lines name
  // Each line not used, as "line N: why".
  std::vector<std::string> skipped;
  // Why the whole file was not used; empty when it was, or when there is none yet.
  std::string error;
  // The file's lines as they were, to keep when it is written again.
  std::vector<std::string> lines;
};

SettingsRead ReadSettings(const std::filesystem::path& file);
// The same for a file's text.
SettingsRead ParseSettings(std::string_view text);

// The file's text for these choices: `kept` (a file's lines as read) with each setting's line
// given its value and those it lacks added to its "[window]" part; without lines, a new file's.
std::string SettingsText(const WindowChoices& choices, const std::vector<std::string>& kept = {});

// Keeps the settings file up to date with the choices the player makes during a run, writing it
// whole at each change; choices made on the command line for the run are not its business.
class SettingsKeeper {
 public:
  // `file`: empty for none. `stored`: what the file holds, with the defaults for what it does not
  // name; `writable`: false when it was not read, so that it is left as it is; `kept`: its lines,
  // kept when it is written. `program` names the messages.
  SettingsKeeper(std::filesystem::path file, WindowChoices stored, bool writable,
                 std::string program, std::vector<std::string> kept = {});

  // Applies a change to the stored choices and writes them when that changed anything. A write
  // that fails is said once on standard error.
  void Keep(const std::function<void(WindowChoices&)>& change);

  const WindowChoices& Stored() const { return stored_; }

 private:
  std::filesystem::path file_;
  WindowChoices stored_;
  bool writable_;
  std::string program_;
  std::vector<std::string> kept_;
};

}  // namespace pc::window
