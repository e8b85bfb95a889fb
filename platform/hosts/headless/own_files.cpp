#include "platform/hosts/headless/own_files.h"

#include <system_error>

namespace pc::headless {
namespace {

std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path.lexically_normal();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

}  // namespace

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return Resolved(a) == Resolved(b);
}

std::optional<OwnFile> OwnFileAt(const std::vector<OwnFile>& files,
                                 const std::filesystem::path& path) {
  for (const OwnFile& file : files) {
    if (SameFile(file.path, path)) return file;
  }
  return std::nullopt;
}

}  // namespace pc::headless
