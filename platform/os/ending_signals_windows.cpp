#include <csignal>
#include <cstdio>

#include "platform/os/ending_signals.h"

namespace pc::os {

const char kEndingSignalsSaid[] = "Ctrl+C or Ctrl+Break";

std::span<const int> EndingSignals() {
  static constexpr int kSignals[] = {SIGINT, SIGBREAK, SIGTERM};
  return kSignals;
}

void RemoveNow(const std::filesystem::path& file) {
  _wremove(file.c_str());
}

}  // namespace pc::os
