/*
 * Replaces files by writing a temporary and renaming it over the target. The order is Create,
 * Write as often as needed, then Commit; dropping the object before a successful Commit deletes
 * the temporary. WriteWholeFile runs the whole sequence for data already in memory.
 */
#include "platform/support/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {

std::string ReplaceRefusal(const std::filesystem::path& file) {
  struct stat info {};
  // lstat describes the link itself; stat would follow it and the link test below would never
  // hold.
  if (lstat(file.c_str(), &info) != 0) return "";  // a new name, or one that open will explain
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (S_ISFIFO(info.st_mode)) return "it is a FIFO";
  if (S_ISSOCK(info.st_mode)) return "it is a socket";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device";
  return "it is not a regular file";
}

std::unique_ptr<AtomicFile> AtomicFile::Create(const std::filesystem::path& target,
                                               std::string& error) {
  error = ReplaceRefusal(target);
  if (!error.empty()) return nullptr;
  // In the target's own folder, since rename cannot cross file systems. With process 1234, a.png
  // gives a.png.part-1234, then a.png.part-1234-1 and so on to -99.
  const std::string stem = target.string() + ".part-" + std::to_string(getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    // O_EXCL: a fresh file, never whatever (or wherever a link) is already at the name.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return std::unique_ptr<AtomicFile>(new AtomicFile(target, name, fd));
    // Only a taken name is worth another try; a missing folder, say, would fail each time.
    if (errno != EEXIST) break;
  }
  error = std::strerror(errno);
  return nullptr;
}

AtomicFile::~AtomicFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!committed_) unlink(temporary_.c_str());
}

bool AtomicFile::Commit(std::string& error) {
  // The result of close counts, as some file systems report a failed write only here.
  const int closed = descriptor_ >= 0 ? close(descriptor_) : 0;
  // Set even when close failed, so the destructor cannot close a number that may by then belong to
  // another file.
  descriptor_ = -1;
  if (closed != 0) {
    error = std::strerror(errno);
    return false;
  }
  error = ReplaceRefusal(target_);
  if (!error.empty()) return false;
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  committed_ = true;
  return true;
}

bool AtomicFile::Write(std::string_view data, std::string& error) {
  while (!data.empty()) {
    // write may take only part: with 4 of 10 bytes written, the next turn offers the other 6.
    const ssize_t written = write(descriptor_, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so EIO stands in for it.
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
  // Stops at the first step that fails, with its reason in `why`.
  if (out && out->Write(data, why) && out->Commit(why)) return true;
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace pc
