// A folder held in memory: file names and their bytes. A machine given one in its config reads its
// files from it and never from the disk, so that tests and fuzzers can make machines by the
// thousand without touching the disk. Names ignore case, as DOS names do.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pc {

struct MemoryFolder {
  std::map<std::string, std::string, std::less<>> files;  // name -> bytes

  // The file of that name, or of the same name in another case; null when there is none.
  const std::string* Find(std::string_view name) const;
};

// DOS names ignore case: ASCII letters match in either case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace pc
