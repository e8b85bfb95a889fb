// The game's seven pictures, drawn with the machine's own graphics library: the title, the four
// monsters, the menu and the credits' trophy wall, each written as a 4-bit uncompressed Windows
// bitmap (tools/bitmap_file.h).
#pragma once

#include <array>
#include <filesystem>

#include "platform/machine/machine.h"
#include "platform/support/colour.h"

namespace tools {

using Palette = std::array<pc::Rgb8, 16>;

// The title's own colours: night blues, a fire ramp for the word, and the panel's cyans and white
// kept as they are, since the mouse report is drawn in this palette.
inline constexpr Palette kTitlePalette{{{0, 0, 0},
                                        {6, 6, 40},
                                        {30, 10, 70},
                                        {0, 170, 170},
                                        {120, 0, 0},
                                        {70, 20, 110},
                                        {255, 120, 0},
                                        {210, 30, 0},
                                        {20, 20, 60},
                                        {235, 235, 205},
                                        {10, 34, 26},
                                        {85, 255, 255},
                                        {255, 190, 0},
                                        {255, 250, 140},
                                        {140, 255, 60},
                                        {255, 255, 255}}};

// Opens the graphics mode on `machine` and draws the title there in its palette.
void DrawTitleScreen(pc::Machine& machine);

// Writes the pictures into `out_dir`, and each into `preview_dir`, when not empty, as a PNG of the
// screen it was drawn on. False when a picture cannot be written; standard error says which.
bool MakeGamePictures(const std::filesystem::path& out_dir,
                      const std::filesystem::path& preview_dir);

}  // namespace tools
