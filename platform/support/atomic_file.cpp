#include "platform/support/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/file_replace.h"
#include "platform/os/temporary_name.h"

namespace pc {

bool WriteWholeFile(const std::filesystem::path& file, std::string_view data, std::string* error) {
  const std::filesystem::path temporary = os::TemporaryName(file, 0);
  std::string why;
  const auto fail = [&] {
    if (error != nullptr) *error = why;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  };
  const int fd = os::CreateNewFile(temporary);
  std::FILE* out = fd < 0 ? nullptr : os::StreamOf(fd);
  if (out == nullptr) {
    why = std::strerror(errno);
    return fail();
  }
  const bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size();
  const int write_error = errno;
  if (std::fclose(out) != 0 || !written) {
    why = std::strerror(written ? errno : write_error);
    return fail();
  }
  return os::MoveOver(temporary, file, why) || fail();
}

}  // namespace pc
