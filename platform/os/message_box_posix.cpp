#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/os/message_box.h"

namespace pc::os {
namespace {

std::atomic<bool> helpers_end_with_us = false;
pid_t parent = 0;

// In the forked child: it is killed when its parent ends (and ends now if that already
// happened), and its standard error leads nowhere.
void InHelper() {
  if (!helpers_end_with_us) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDERR_FILENO);
    close(null);
  }
}

}  // namespace

bool ShowSystemMessageBox(const std::string&, const std::string&, bool) {
  return false;
}

BoxHelpersEndWithProgram::BoxHelpersEndWithProgram() {
  static const bool registered = pthread_atfork(nullptr, nullptr, &InHelper) == 0;
  (void)registered;
  parent = getpid();
  helpers_end_with_us = true;
}

BoxHelpersEndWithProgram::~BoxHelpersEndWithProgram() {
  helpers_end_with_us = false;
}

}  // namespace pc::os
