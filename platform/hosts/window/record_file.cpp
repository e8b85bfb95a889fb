#include "platform/hosts/window/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/os/file_open.h"
#include "platform/os/path_text.h"

namespace pc::window {
namespace {

// The program a record's first line names ("# replay of hunt, recorded in the window; ..."), or "".
std::string RecordedProgram(const std::string& text) {
  const std::string begins = "# replay of ";
  const size_t end = text.find_first_of(",\n");
  if (!text.starts_with(begins) || end == std::string::npos || text[end] != ',') return {};
  return text.substr(begins.size(), end - begins.size());
}

}  // namespace

RecordRead ReadRecord(const std::string& program, const std::filesystem::path& file, bool resume) {
  const std::string said = os::TextOf(file);
  std::FILE* in = os::OpenToRead(file);
  if (in == nullptr)
    return {std::nullopt, "the record " + said + " cannot be read (" + std::strerror(errno) + ")"};
  std::string text;
  char block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0) text.append(block, got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return {std::nullopt, "the record " + said + " cannot be read"};
  // As an editor on Windows may have saved it again.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  const std::string recorded = RecordedProgram(text);
  if (!recorded.empty() && recorded != program) {
    return {std::nullopt, said + " is a record of " + recorded + ", not of " + program + " (" +
                              recorded + " " + (resume ? "--resume" : "--replay") + " plays it)"};
  }
  std::string error;
  std::optional<script::Script> script = script::ParseScript(text, error);
  if (!script) return {std::nullopt, "the record " + said + " is damaged at " + error};
  return {RecordRun{file, resume, std::move(*script)}, {}};
}

TimeOfDay RecordStart(const RecordRun& run) {
  return run.script.clock.value_or(MachineConfig{}.start_time);
}

}  // namespace pc::window
