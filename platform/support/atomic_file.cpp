#include "platform/support/atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {

bool WriteWholeFile(const std::filesystem::path& file, std::string_view data, std::string* error) {
  const std::filesystem::path temporary =
      file.string() + ".part-" + std::to_string(static_cast<long>(getpid()));
  const auto fail = [&](int code) {
    if (error != nullptr) *error = std::strerror(code);
    std::remove(temporary.c_str());
    return false;
  };
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr) return fail(errno);
  const bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size();
  const int write_error = errno;
  if (std::fclose(out) != 0 || !written) return fail(written ? errno : write_error);
  if (std::rename(temporary.c_str(), file.c_str()) != 0) return fail(errno);
  return true;
}

}  // namespace pc
