#include <unistd.h>

#include <csignal>

#include "platform/os/ending_signals.h"

namespace pc::os {

const char kEndingSignalsSaid[] = "SIGINT or SIGTERM";

std::span<const int> EndingSignals() {
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
  return kSignals;
}

void RemoveNow(const std::filesystem::path& file) {
  unlink(file.c_str());
}

}  // namespace pc::os
