// The programs' icons, from the game's title art (the square around the word's first letter) and
// the practice's logo (its first block letter), each pixel the mean of a grid of samples; pcrun's,
// a tool's of its own, is the game's as a console window shows it.
#pragma once

#include <filesystem>
#include <string_view>

namespace tools {

// `command` "icon": one program's icon as an RGBA PNG of SIZE x SIZE; "icon-source": both as a
// C++ source defining pc::window::kIconSize, kHuntIconRgba and kAimIconRgba. `program` is "hunt",
// "aim" or "pcrun". The exit code: 0, 1 when the file cannot be written, 2 for a bad size.
int MakeIcon(std::string_view command, std::string_view size_text,
             const std::filesystem::path& file, std::string_view program);

// One program's icon as a Windows icon of the sizes Windows shows; the exit code as above.
int MakeWindowsIcon(const std::filesystem::path& file, std::string_view program);

}  // namespace tools
