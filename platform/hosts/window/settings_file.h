// The window's settings file, settings.ini in the settings folder (platform/os/user_folders.h:
// $XDG_CONFIG_HOME/zuvmeko, by default ~/.config/zuvmeko; %APPDATA%\zuvmeko on Windows): the
// choices a player made, kept between runs, as lines "name = value" under "[window]". A file that
// cannot be read or holds a line that is not a setting is reported and left as it is: the defaults
// serve for the run, and nothing is written over it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/hosts/window/window_choices.h"

namespace pc::window {

// The file's place by the environment; empty when it names no settings folder.
std::filesystem::path SettingsPath();

struct SettingsRead {
  ChoicesNamed choices;  // what the file names
  std::string error;     // why it was not used; empty when it was, or when there is none yet
};

SettingsRead ReadSettings(const std::filesystem::path& file);

// The file's text for these choices.
std::string SettingsText(const WindowChoices& choices);

// Keeps the settings file up to date with the choices the player makes during a run, writing it
// whole at each change; choices made on the command line for the run are not its business.
class SettingsKeeper {
 public:
  // `file`: empty for none. `stored`: what the file holds, with the defaults for what it does not
  // name; `writable`: false when it was not read, so that it is left as it is. `program` names
  // the messages.
  SettingsKeeper(std::filesystem::path file, WindowChoices stored, bool writable,
                 std::string program);

  // Applies a change to the stored choices and writes them when that changed anything. A write
  // that fails is said once on standard error.
  void Keep(const std::function<void(WindowChoices&)>& change);

  const WindowChoices& Stored() const { return stored_; }

 private:
  std::filesystem::path file_;
  WindowChoices stored_;
  bool writable_;
  std::string program_;
};

}  // namespace pc::window
