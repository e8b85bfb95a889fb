// The window's choices that a player can make and keep: its size, how the picture is scaled, the
// sound, full screen, and pausing while another window has the focus. Each comes from the command
// line for one run, else from the settings file, else from these defaults.
#pragma once

#include <optional>

#include "platform/hosts/common/picture_layout.h"

namespace pc::window {

struct WindowChoices {
  int scale = 0;  // the window's first size in multiples of 640x480; 0: 2 where it fits, else 1
  // None: whole multiples in a window, and in full screen what FullScreenScaling says.
  std::optional<host::Scaling> scaling;
  int volume = 100;  // 0..100
  bool mute = false;
  bool fullscreen = false;
  bool pause_unfocused = false;
};

// Some of the choices: those a command line or a settings file names.
struct ChoicesNamed {
  std::optional<int> scale;
  std::optional<host::Scaling> scaling;
  std::optional<int> volume;
  std::optional<bool> mute, fullscreen, pause_unfocused;

  // `base` with the named choices in place of its own.
  WindowChoices Over(WindowChoices base) const {
    if (scale) base.scale = *scale;
    if (scaling) base.scaling = *scaling;
    if (volume) base.volume = *volume;
    if (mute) base.mute = *mute;
    if (fullscreen) base.fullscreen = *fullscreen;
    if (pause_unfocused) base.pause_unfocused = *pause_unfocused;
    return base;
  }
};

}  // namespace pc::window
