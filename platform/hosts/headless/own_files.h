// The files a run reads or writes itself (its script, its movie, sound and tone record), so that
// no two of them, and no shot, are one file: a file written over the script, or two outputs on one
// name, would lose what the user had or asked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pc::headless {

struct OwnFile {
  std::string option;          // --script, --movie, --wav, --tones
  std::string name;            // as given ("-" for standard input)
  std::filesystem::path path;  // where it is: standard input's file for "-"
};

// Whether two names are one file: the same path once made absolute and its links resolved, or,
// where both exist, the same device and inode.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The first of `files` that is the same file as `path`, if one is.
std::optional<OwnFile> OwnFileAt(const std::vector<OwnFile>& files,
                                 const std::filesystem::path& path);

}  // namespace pc::headless
