/*
 * Names and makes temporary files through the C runtime's descriptors, with the names built wide
 * so that no character of the target is lost.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/os/temporary_name.h"

namespace pc::os {

long ProcessId() {
  return static_cast<long>(GetCurrentProcessId());
}

std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
  std::wstring name = target.native() + L".part-" + std::to_wstring(ProcessId());
  if (attempt > 0) name += L"-" + std::to_wstring(attempt);
  return name;
}

int CreateNewFile(const std::filesystem::path& file) {
  // Without _O_BINARY each "\n" written would become "\r\n".
  return _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

long WriteSome(int descriptor, std::string_view data) {
  // One call writes at most what an unsigned int counts; the caller writes the rest.
  const size_t size = std::min<size_t>(data.size(), 1u << 30);
  // The result is an int with -1 for failure, so the cap keeps the count in range: 3 GiB of data
  // write at most 1 GiB in this call.
  return _write(descriptor, data.data(), static_cast<unsigned>(size));
}

int CloseFile(int descriptor) {
  return _close(descriptor);
}

}  // namespace pc::os
