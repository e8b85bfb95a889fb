#include "platform/os/message_box.h"

namespace pc::os {

void ShowMessageBox(const std::string&, const std::string&, MessageKind) {}

}  // namespace pc::os
