#include "platform/parts/files.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/machine/costs.h"
#include "platform/machine/machine.h"
#include "platform/os/file_open.h"
#include "platform/os/path_text.h"

namespace pc {
namespace {

// DOS names ignore case: when the exact name is not there, a file of the same name in another
// case is the one meant.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::string wanted = os::TextOf(path.filename());
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (SameNameIgnoringCase(os::TextOf(entry.path().filename()), wanted)) return entry.path();
  }
  return path;
}

}  // namespace

bool Files::Open(File& f, std::string_view name) {
  m_.Spend(cost::kFileOpen);
  Close(f);
  ++looked_for_;
  const bool found = OpenNamed(f, name);
  found_ += found;
  return found;
}

bool Files::OpenNamed(File& f, std::string_view name) {
  if (folder_ != nullptr) {
    f.held = folder_->Find(name);
    return f.held != nullptr;
  }
  std::filesystem::path path{std::string(name)};
  if (path.is_relative()) path = dir_ / path;
  path = FindIgnoringCase(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  f.handle.reset(os::OpenToRead(path));
  return f.handle != nullptr;
}

void Files::BlockRead(File& f, std::span<uint8_t> buffer) {
  // 103: the runtime's "file not open".
  if (!f.IsOpen()) m_.RunError(103);
  size_t got = 0;
  if (f.held != nullptr) {
    // With 10 bytes held, `at` 8 and a buffer of 4, `got` is 2: those two are copied and charged
    // before the stop.
    got = std::min(buffer.size(), f.held->size() - f.at);
    std::copy_n(f.held->data() + f.at, got, buffer.data());
    f.at += got;
  } else {
    got = std::fread(buffer.data(), 1, buffer.size(), f.handle.get());
  }
  m_.Spend(cost::kFileByte * static_cast<int64_t>(got));
  if (got < buffer.size()) m_.RunError(100);
}

void Files::Close(File& f) {
  f.handle.reset();
  f.held = nullptr;
  f.at = 0;
}

}  // namespace pc
