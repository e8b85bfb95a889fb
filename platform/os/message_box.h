// A message for a player who has no console to read: a box of the system's own, with an OK button,
// shown until it is closed. Windows only has one for a program without a window of its own (pcrun);
// elsewhere nothing is shown, and the text goes to standard error only.
#pragma once

#include <string>

namespace pc::os {

enum class MessageKind { Information, Error };

// `title` and `text` in UTF-8.
void ShowMessageBox(const std::string& title, const std::string& text, MessageKind kind);

}  // namespace pc::os
