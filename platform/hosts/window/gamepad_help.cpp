#include "platform/hosts/window/gamepad_help.h"

#include "platform/hosts/common/number_entry.h"
#include "platform/hosts/window/gamepad_map.h"
#include "platform/hosts/window/host_actions.h"

namespace pc::window {

std::string GamepadHelp(std::string_view program) {
  const PadMap& map = PadMapOf(program);
  std::string text;
  if (map.stick_steers_pointer) {
    text += "  left stick: the mouse (a touch steps a pixel, full sweeps the screen)\n";
  }
  for (const PadButtonRow& row : map.buttons) {
    if (!row.said.empty()) text += "  " + std::string(row.said) + "\n";
  }
  for (const PadTriggerRow& row : map.triggers) {
    if (!row.said.empty()) text += "  " + std::string(row.said) + "\n";
  }
  if (!map.number_read.empty()) {
    text += "  at the question of " + std::string(map.number_read) +
            ": the D-pad steps it (up, down " + std::to_string(kEntryCoarseStep) +
            "; right, left " + std::to_string(kEntryFineStep) +
            "),\n    shown in the title and at the picture's foot; A types it and Enter\n";
  }
  for (const HostActionRow& row : kHostActions) {
    if (row.pad == SDL_CONTROLLER_BUTTON_INVALID) continue;
    text += std::string("  Back + ") + PadButtonName(row.pad) + ": as " +
            std::string(row.keys_said) + "\n";
  }
  return text;
}

const char* PadButtonName(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "left shoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "right shoulder";
    default:
      return "?";
  }
}

}  // namespace pc::window
