#include "platform/hosts/headless/dropped_replay.h"

#include <cstdio>
#include <system_error>

#include "platform/os/file_open.h"
#include "platform/os/path_text.h"

namespace pc::headless {
namespace {

// The program a record's first line names, or "".
std::string RecordedProgram(const std::filesystem::path& file) {
  std::FILE* in = os::OpenToRead(file);
  if (in == nullptr) return {};
  char start[64] = {};
  const size_t length = std::fread(start, 1, sizeof start - 1, in);
  std::fclose(in);
  std::string line(start, length);
  // As an editor on Windows may have saved it again.
  if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  const std::string kBegins = "# replay of ";
  const size_t end = line.find(',');
  if (!line.starts_with(kBegins) || end == std::string::npos) return {};
  return line.substr(kBegins.size(), end - kBegins.size());
}

}  // namespace

std::optional<DroppedReplay> DroppedReplayIn(const std::vector<std::string>& args,
                                             const Programs& programs) {
  if (args.size() != 1 || programs.contains(args[0])) return std::nullopt;
  std::error_code error;
  const std::filesystem::path record = std::filesystem::absolute(os::PathOf(args[0]), error);
  if (error || !std::filesystem::is_regular_file(record, error)) return std::nullopt;
  DroppedReplay replay{RecordedProgram(record), record};
  if (!programs.contains(replay.program)) return std::nullopt;
  return replay;
}

std::vector<std::string> ReplayArguments(const DroppedReplay& replay,
                                         const std::filesystem::path& game_folder) {
  std::vector<std::string> args{replay.program};
  if (!game_folder.empty()) args.insert(args.end(), {"--dir", os::TextOf(game_folder)});
  args.insert(args.end(), {"--script", os::TextOf(replay.record.filename())});
  return args;
}

}  // namespace pc::headless
