/*
 * Looks up files held in memory, by exact name first and then by a scan that ignores ASCII case.
 */
#include "platform/support/memory_folder.h"

namespace pc {
namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

const std::string* MemoryFolder::Find(std::string_view name) const {
  if (const auto exact = files.find(name); exact != files.end()) return &exact->second;
  // With A.TXT and a.txt both present, a.TXT gives A.TXT, the first in the map's order.
  for (const auto& [file, bytes] : files) {
    if (SameNameIgnoringCase(file, name)) return &bytes;
  }
  return nullptr;
}

}  // namespace pc
