/*
 * Names and makes temporary files through raw descriptors, because O_EXCL makes the check for a
 * taken name and the creation one step.
 */
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/os/temporary_name.h"

namespace pc::os {

long ProcessId() {
  return static_cast<long>(getpid());
}

std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
  std::string name = target.string() + ".part-" + std::to_string(ProcessId());
  // For process 42 and target a.txt, attempt 0 gives a.txt.part-42 and attempt 2 gives
  // a.txt.part-42-2.
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name;
}

int CreateNewFile(const std::filesystem::path& file) {
  // The process's umask narrows 0666 to the file's permissions.
  return open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

long WriteSome(int descriptor, std::string_view data) {
  return static_cast<long>(write(descriptor, data.data(), data.size()));
}

int CloseFile(int descriptor) {
  return close(descriptor);
}

}  // namespace pc::os
