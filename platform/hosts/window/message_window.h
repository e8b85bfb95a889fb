// A message window for a player who started the program from the desktop, with no terminal where
// its words go: what keeps it from starting, or why it ended. Started from a terminal or a script
// it shows nothing, so that nothing there ever waits for a click.
#pragma once

#include <string>

namespace pc::window {

enum class MessageKind { Information, Error };

// Shows `text` (UTF-8; paragraphs apart by blank lines) under the program's title until the player
// closes it, when the program was started from the desktop.
void ShowMessageWindow(const std::string& program, const std::string& text, MessageKind kind);

}  // namespace pc::window
