// DOS files, for reading only. Names are relative to the program's current directory: a folder on
// the disk, or a folder held in memory when the machine was given one.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/support/memory_folder.h"

namespace pc {

class Machine;

// An open file: on the disk, or in the machine's folder. Closing it (or dropping it) gives the host
// file back.
struct File {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle{nullptr, &std::fclose};
  const std::string* held = nullptr;  // the bytes of a file in memory
  size_t at = 0;                      // where the next read of `held` starts

  bool IsOpen() const { return handle != nullptr || held != nullptr; }
};

class Files {
 public:
  // Files come from `folder` when it is not null (it outlives the machine's files), else from
  // `dir`.
  Files(Machine& m, std::filesystem::path dir, const MemoryFolder* folder)
      : m_(m), dir_(std::move(dir)), folder_(folder) {}

  // False when the file cannot be opened for any reason; the program decides what follows.
  bool Open(File& f, std::string_view name);
  // Reads exactly buffer.size() bytes; a short read is the run-time error stop 100.
  void BlockRead(File& f, std::span<uint8_t> buffer);
  void Close(File& f);

  // How many opens the program has tried, and how many found their file: a host says when a
  // program found none of the files it looked for (a wrong folder).
  size_t LookedFor() const { return looked_for_; }
  size_t Found() const { return found_; }

 private:
  bool OpenNamed(File& f, std::string_view name);

  Machine& m_;
  std::filesystem::path dir_;
  const MemoryFolder* folder_;
  size_t looked_for_ = 0, found_ = 0;
};

}  // namespace pc
