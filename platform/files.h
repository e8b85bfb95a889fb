// DOS files, for reading only. Names are relative to the program's current directory.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace pc {

class Machine;

// An open file. Closing it (or dropping it) gives the host file back.
struct File {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle{nullptr, &std::fclose};
};

class Files {
 public:
  Files(Machine& m, std::filesystem::path dir) : m_(m), dir_(std::move(dir)) {}

  // False when the file cannot be opened for any reason; the program decides what follows.
  bool Open(File& f, std::string_view name);
  // Reads exactly buffer.size() bytes; a short read is the run-time error stop 100.
  void BlockRead(File& f, std::span<uint8_t> buffer);
  void Close(File& f);

 private:
  Machine& m_;
  std::filesystem::path dir_;
};

}  // namespace pc
