// Where a program's own things are on this host: its binary, the game's pictures installed with
// it, and the folder for its settings.
#pragma once

#include <filesystem>

namespace pc::os {

// This process's binary; empty when it cannot be told.
std::filesystem::path ThisExecutable();

// Where an installed binary at `executable` finds the game's pictures: <prefix>/share/zuvmeko/game
// for <prefix>/bin/PROGRAM on a POSIX system; the folder "game" beside PROGRAM.exe on Windows,
// where a program's files stay together in the folder it was unpacked to.
std::filesystem::path InstalledGameFolder(const std::filesystem::path& executable);

// The folder for the programs' settings: $XDG_CONFIG_HOME/zuvmeko, by default ~/.config/zuvmeko;
// %APPDATA%\zuvmeko on Windows. Empty when the environment names no such place.
std::filesystem::path SettingsFolder();

// Where the settings file is, in the words a help text gives a player.
extern const char kSettingsFileSaid[];

}  // namespace pc::os
