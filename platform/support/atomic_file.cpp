#include "platform/support/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/os/file_kind.h"
#include "platform/os/file_replace.h"
#include "platform/os/temporary_name.h"

namespace pc {

std::string ReplaceRefusal(const std::filesystem::path& file) {
  switch (os::KindAt(file)) {
    case os::FileKind::None:  // a new name, or one that opening will explain
    case os::FileKind::Regular:
      return "";
    case os::FileKind::Folder:
      return "it is a folder";
    case os::FileKind::Link:
      return "it is a symbolic link";
    case os::FileKind::Fifo:
      return "it is a FIFO";
    case os::FileKind::Socket:
      return "it is a socket";
    case os::FileKind::Device:
      return "it is a device";
    case os::FileKind::Other:
      break;
  }
  return "it is not a regular file";
}

std::unique_ptr<AtomicFile> AtomicFile::Create(const std::filesystem::path& target,
                                               std::string& error) {
  error = ReplaceRefusal(target);
  if (!error.empty()) return nullptr;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = os::TemporaryName(target, attempt);
    // A fresh file, never whatever (or wherever a link) is already at the name.
    const int fd = os::CreateNewFile(name);
    if (fd >= 0) return std::unique_ptr<AtomicFile>(new AtomicFile(target, name, fd));
    if (errno != EEXIST) break;
  }
  error = std::strerror(errno);
  return nullptr;
}

AtomicFile::~AtomicFile() {
  if (descriptor_ >= 0) os::CloseFile(descriptor_);
  std::error_code ignored;
  if (!committed_) std::filesystem::remove(temporary_, ignored);
}

bool AtomicFile::Commit(std::string& error) {
  const int closed = descriptor_ >= 0 ? os::CloseFile(descriptor_) : 0;
  descriptor_ = -1;
  if (closed != 0) {
    error = std::strerror(errno);
    return false;
  }
  error = ReplaceRefusal(target_);
  if (!error.empty()) return false;
  if (!os::MoveOver(temporary_, target_, error)) return false;
  committed_ = true;
  return true;
}

bool AtomicFile::Write(std::string_view data, std::string& error) {
  while (!data.empty()) {
    const long written = os::WriteSome(descriptor_, data);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = std::strerror(written < 0 ? errno : EIO);
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool WriteWholeFile(const std::filesystem::path& file, std::string_view data, std::string* error) {
  std::string why;
  std::unique_ptr<AtomicFile> out = AtomicFile::Create(file, why);
  if (out && out->Write(data, why) && out->Commit(why)) return true;
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace pc
