// The window's own actions, as data: the keys that do each (they never reach the program), what
// --help says of it, and the state it turns on and off with the title's word for that state. The
// window's input, --help and the title read this table, and so does the build, which writes the
// keys into hunt(6), aim(6) and the Windows README.txt (tools/host_keys_doc.cpp); a test holds the
// README and the pages' help to it.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <string_view>

namespace pc::window {

// What the host's actions turn on and off; the title shows each while it holds.
struct HostStates {
  bool paused = false;
  bool fast = false;
  bool muted = false;
};

enum class HostAction { Scaling, Pause, FastForward, Mute, Fullscreen, Screenshot, Replay };

// A key that does an action: with Alt held only where `alt`.
struct HostKeyBinding {
  SDL_Keycode key = SDLK_UNKNOWN;
  bool alt = false;
};

struct HostActionRow {
  HostAction action;
  std::array<HostKeyBinding, 2> keys;  // SDLK_UNKNOWN where there is no second
  bool held;                           // acts while held, and ends at the release
  std::string_view keys_said;          // as every help and manual names the keys
  std::string_view help;               // --help's words; PROGRAM is the program's name
  bool HostStates::*state;             // the state it turns on and off; null for none
  std::string_view state_word;         // the title's word for that state
  std::string_view page_control;       // the page's button that does it; empty for none
  // The gamepad button that does it with Back held (gamepad_map.h); invalid for none.
  SDL_GameControllerButton pad = SDL_CONTROLLER_BUTTON_INVALID;
};

inline constexpr std::array<HostActionRow, 7> kHostActions{{
    {HostAction::Scaling,
     {{{SDLK_F7}}},
     false,
     "F7",
     "fit the picture to the window, or scale it by whole numbers",
     nullptr,
     "",
     ""},
    {HostAction::Pause,
     {{{SDLK_F8}, {SDLK_PAUSE}}},
     false,
     "F8 or Pause",
     "pause and go on: the clock and the sound stop",
     &HostStates::paused,
     "paused",
     "",
     SDL_CONTROLLER_BUTTON_START},
    {HostAction::FastForward,
     {{{SDLK_F9}}},
     true,
     "F9, held",
     "fast forward: the clock runs 20 times as fast, without sound",
     &HostStates::fast,
     "fast",
     "",
     SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {HostAction::Mute,
     {{{SDLK_F10}}},
     false,
     "F10",
     "sound off and on",
     &HostStates::muted,
     "muted",
     "Mute",
     SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {HostAction::Fullscreen,
     {{{SDLK_RETURN, true}, {SDLK_KP_ENTER, true}}},
     false,
     "Alt+Enter",
     "full screen and back",
     nullptr,
     "",
     "Full screen",
     SDL_CONTROLLER_BUTTON_A},
    {HostAction::Screenshot,
     {{{SDLK_PRINTSCREEN}, {SDLK_F11}}},
     false,
     "PrintScreen or F11",
     "save the screen as PROGRAM-NNN.png",
     nullptr,
     "",
     "Screenshot",
     SDL_CONTROLLER_BUTTON_X},
    {HostAction::Replay,
     {{{SDLK_F12}}},
     false,
     "F12",
     "save the input so far as PROGRAM-replay-NNN.txt, a pcrun script\n"
     "that repeats the run and its screenshots",
     nullptr,
     "",
     "Save replay",
     SDL_CONTROLLER_BUTTON_Y},
}};

const HostActionRow& RowOf(HostAction action);

// The action a key does, if any: `alt` whether Alt is held.
std::optional<HostAction> ActionOfKey(SDL_Keycode key, bool alt);

// A row's --help words for `program`, as they stand in the table.
std::string HelpOf(const HostActionRow& row, std::string_view program);

// --help's lines of the keys, a key a row.
std::string HostKeysHelp(std::string_view program);

}  // namespace pc::window
