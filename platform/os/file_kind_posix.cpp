#include <sys/stat.h>

#include "platform/os/file_kind.h"

namespace pc::os {

const char kNeverReplacedSaid[] = "a folder, device, FIFO, socket or symbolic link";

FileKind KindAt(const std::filesystem::path& file) {
  struct stat info {};
  // With stat in its place a link would be told as its target, and a dangling one as None.
  if (lstat(file.c_str(), &info) != 0) return FileKind::None;
  if (S_ISREG(info.st_mode)) return FileKind::Regular;
  if (S_ISDIR(info.st_mode)) return FileKind::Folder;
  if (S_ISLNK(info.st_mode)) return FileKind::Link;
  if (S_ISFIFO(info.st_mode)) return FileKind::Fifo;
  if (S_ISSOCK(info.st_mode)) return FileKind::Socket;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return FileKind::Device;
  return FileKind::Other;
}

}  // namespace pc::os
