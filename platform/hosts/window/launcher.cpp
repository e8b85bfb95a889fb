#include "platform/hosts/window/launcher.h"

#include <iostream>
#include <system_error>
#include <vector>

#include "platform/hosts/common/game_folder.h"
#include "platform/hosts/window/launch_options.h"
#include "platform/hosts/window/record_file.h"
#include "platform/hosts/window/settings_file.h"
#include "platform/hosts/window/start_failure.h"
#include "platform/hosts/window/window.h"
#include "platform/os/command_line.h"
#include "platform/os/console.h"
#include "platform/os/path_text.h"
#include "platform/os/user_folders.h"

namespace pc::window {

int LaunchInWindow(int argc, const char* const* argv, const std::string& program_name,
                   const std::function<void(Machine&)>& program) {
  os::UseStartersConsole();
  const std::vector<std::string> args = os::Arguments(argc, argv);
  const CommandLine line = ParseCommandLine(program_name, args);
  switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      SayAsked(program_name, line.message);
      return 0;
    case CommandLine::Action::Error:
      SayStartFailure(program_name, line.message);
      return kUsageExitCode;
    case CommandLine::Action::Run:
      break;
  }
  const LaunchOptions& options = line.options;
  std::error_code error;
  for (const auto& [name, folder] : {std::pair{"--dir", options.dir}, {"--out", options.out_dir}}) {
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
      SayStartFailure(program_name, program_name + ": option " + name + ": no folder " +
                                        os::TextOf(folder) + " (" + program_name +
                                        " --help tells the options)");
      return kUsageExitCode;
    }
  }
  std::optional<RecordRun> record;
  if (!options.record.empty()) {
    RecordRead read = ReadRecord(program_name, options.record, options.resume);
    if (!read.run) {
      SayStartFailure(program_name, program_name + ": " + read.error);
      return kUsageExitCode;
    }
    record = std::move(read.run);
  }
  std::filesystem::path dir = options.dir;
  if (dir.empty()) dir = host::GameFolder(os::ThisExecutable());
  if (dir.empty()) {
    SayStartFailure(program_name, program_name +
                                      ": the game's pictures were not found beside the program; "
                                      "it runs in the current folder (--dir names another)");
    dir = ".";
  }
  // The settings file's choices, under those of the command line for this run.
  const std::filesystem::path settings_file = SettingsPath();
  const SettingsRead read = settings_file.empty() ? SettingsRead{} : ReadSettings(settings_file);
  if (!read.error.empty()) {
    std::cerr << program_name << ": the settings in " << os::TextOf(settings_file)
              << " are not used (" << read.error << "); the file is left as it is\n";
  }
  for (const std::string& skipped : read.skipped) {
    std::cerr << program_name << ": " << os::TextOf(settings_file) << ", " << skipped
              << "; the line is skipped\n";
  }
  const WindowChoices stored = read.choices.Over({});
  SettingsKeeper keeper(settings_file, stored, read.error.empty(), program_name, read.lines);
  WindowSettings settings;
  settings.program = program_name;
  settings.out_dir = options.out_dir;
  settings.choices = options.choices.Over(stored);
  settings.keeper = &keeper;
  const std::optional<TimeOfDay> clock = record ? RecordStart(*record) : options.clock;
  settings.record = std::move(record);
  const RunResult result = RunInWindow(settings, dir, program, clock);
  // A window the player resized to a whole multiple opens at that size next time.
  if (result.resized_scale > 0) {
    keeper.Keep([&](WindowChoices& c) { c.scale = result.resized_scale; });
  }
  return result.exit_code;
}

}  // namespace pc::window
