// Every file the project writes (screenshots, replay records, movies, sound, pictures, the
// speaker's record) is written whole or not at all, and only over a file of its own kind: it is
// made under a fresh temporary name beside its target and renamed over the target when complete,
// so that a failed or interrupted write leaves the target as it was; and nothing is written where a
// folder, a device, a FIFO, a socket or a symbolic link stands, since the rename would replace it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pc {

// Why nothing may be written at `file`: what stands there when it is not a regular file ("it is a
// FIFO"). Empty for a regular file or a new name. A symbolic link is refused, not followed: in a
// shared folder a link could send the write to any file its writer may change.
std::string ReplaceRefusal(const std::filesystem::path& file);

// A file being written under a temporary name beside its target; removed when destroyed unless
// committed.
class AtomicFile {
 public:
  // Makes the temporary, new and empty (never opening what is already there). Null, with `error`
  // set to why, when the target is refused or the temporary cannot be made.
  static std::unique_ptr<AtomicFile> Create(const std::filesystem::path& target,
                                            std::string& error);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temporary_; }

  // Writes all of `data` to the temporary. False, with `error` set to why, when it cannot. A
  // writer of its own (a movie's library) may instead open the temporary by its name.
  bool Write(std::string_view data, std::string& error);

  // Closes the temporary and renames it over the target, checking again that nothing but a
  // regular file stands there. False, with `error` set to why, when it cannot; the temporary then
  // goes with the AtomicFile.
  bool Commit(std::string& error);

 private:
  AtomicFile(std::filesystem::path target, std::filesystem::path temporary, int descriptor)
      : target_(std::move(target)), temporary_(std::move(temporary)), descriptor_(descriptor) {}

  std::filesystem::path target_, temporary_;
  int descriptor_;  // the temporary, open for writing until Commit
  bool committed_ = false;
};

// Writes `data` as `file` through an AtomicFile. False, with `error` set to why when given, when
// the file is refused or cannot be written.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view data,
                    std::string* error = nullptr);

}  // namespace pc
