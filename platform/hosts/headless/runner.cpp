#include "platform/hosts/headless/runner.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/hosts/common/line_end_output.h"
#include "platform/hosts/headless/own_files.h"
#include "platform/hosts/headless/session.h"
#include "platform/hosts/movie/recording.h"
#include "platform/os/command_line.h"
#include "platform/os/ending_signals.h"
#include "platform/os/file_kind.h"
#include "platform/os/path_text.h"
#include "platform/parts/clock.h"
#include "platform/parts/files.h"
#include "platform/parts/speaker.h"
#include "platform/script/script.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_reader.h"
#include "platform/support/atomic_file.h"
#include "platform/support/escaped_word.h"

namespace pc::headless {
namespace {

constexpr int kUsageError = 2;
// pcrun itself failed: a file it was asked to write could not be written, or it ran out of memory
// (124 is the limit's).
constexpr int kOutputError = 125;
// The session counts the limit in nanoseconds of a 64-bit clock.
constexpr int64_t kLongestLimitMs = INT64_MAX / 1'000'000;
// Without --limit a run stops this long after the script's waits, so that a replay record of any
// length runs to its end.
constexpr int64_t kLimitPastScriptMs = 600'000;

std::string Usage(const Programs& programs) {
  std::string names;
  for (const auto& [name, program] : programs) names += (names.empty() ? "" : " | ") + name;
  return "Usage: pcrun PROGRAM [options]\n"
         "Runs PROGRAM (" +
         names +
         ") on the simulated PC without a window. Its console output\n"
         "goes to standard output and pcrun ends with its exit code. Time is emulated only, so\n"
         "every run repeats exactly.\n"
         "\n"
         "Options:\n"
         "  --dir DIR          the program's current directory (default: the current one)\n"
         "  --script FILE      input and screenshots from a script; - reads standard input\n"
         "  --clock HH:MM:SS.CC  time of day at start (default 12:00:30.00)\n"
         "  --no-mouse         no mouse driver is installed\n"
         "  --no-display       the graphics mode cannot be opened\n"
         "  --heap BYTES       heap capacity (default 409600)\n"
         "  --tones FILE       write the speaker's record: a line \"MS HZ\" a change, MS the\n"
         "                     emulated time in ms, HZ 0 for silence\n"
         "  --limit MS         stop after MS ms of emulated time, exit code 124 (default: the\n"
         "                     script's waits and 600000 more)\n"
         "  --movie FILE       write the run as a movie, its kind by FILE's ending: .gif (each\n"
         "                     change of the screen at its time, in steps of 2/100 s),\n"
         "                     .webm (VP9 lossless, Opus sound) or .mp4 (H.264, AAC sound), the\n"
         "                     last two a frame at each change, at most 30 a second, with the\n"
         "                     speaker's sound\n"
         "  --wav FILE         write the speaker's sound as a 16-bit mono WAV file at 48 kHz\n"
         "                     (RF64 past 4 GiB, about 12 h 25 min)\n"
         "  --help             this text\n"
         "  --version          the version\n"
         "\n"
         "Script: one command a line, each run after the one before it has completed;\n"
         "blank lines are skipped and a word starting with # begins a comment.\n" +
         script::ScriptCommandsHelp() +
         "After the last line the program runs on until it ends or reaches the limit.\n"
         "The script is read a line at a time as the run goes (a line holds at most 64 KiB).\n"
         "\n"
         "Exit codes: the program's own; 124 at the limit; 2 for a bad option, two of --script,\n"
         "--movie, --wav and --tones that are one file, a script that cannot be read or a bad\n"
         "script line (from a file refused before the run, from a pipe when the run reaches it;\n"
         "a shot on one of those files, or more than 131072 inputs at one moment, when the run\n"
         "reaches it); 125 when a file that was asked for (shot, --tones, --movie, --wav) cannot\n"
         "be written (the run ends at its first failed write), or pcrun itself fails. Each file\n"
         "is written under a temporary name and takes its own only when whole, never over\n" +
         std::string(os::kNeverReplacedSaid) + ". " + os::kEndingSignalsSaid +
         " removes the\n"
         "unfinished files.\n"
         "\n"
         "pcrun RECORD, with a replay record the window saved (F12) as its one argument, replays\n"
         "it in the program its first line names, with the game's pictures, from the record's\n"
         "folder: the record's screenshots are written beside it, and the program is closed\n"
         "where the record ends, with exit code 0 (on Windows, a record dropped on pcrun.exe).\n";
}

// The whole text has to be the number: an empty text, "12x", " 12", "+12" and a value too large
// for T all give none. For an unsigned T a minus sign is refused as well.
template <typename T>
std::optional<T> WholeNumber(std::string_view s) {
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Milliseconds as a whole number where they are whole, else with the decimals they need.
std::string Milliseconds(int64_t ns) {
  std::string text = std::to_string(ns / 1'000'000);
  const int64_t fraction = ns % 1'000'000;
  if (fraction != 0) {
    char digits[8];
    // Padding to six digits keeps the zeros after the point: 1050000 ns is 1 ms and 50000 ns over,
    // which prints as 050000 and is cut to 1.05. The fraction is not 0 here, so the loop that
    // drops zeros stops at a digit.
    std::snprintf(digits, sizeof digits, "%06lld", static_cast<long long>(fraction));
    std::string decimals = digits;
    while (decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return text;
}

int UsageError(const std::string& message) {
  std::cerr << "pcrun: " << message << "\n(pcrun --help tells the usage)\n";
  return kUsageError;
}

}  // namespace

std::optional<RunRequest> ParseRunArgs(const std::vector<std::string>& args,
                                       const Programs& programs, std::string& error) {
  const auto fail = [&](const std::string& message) -> std::optional<RunRequest> {
    error = message;
    return std::nullopt;
  };
  if (args.empty()) return fail("no program given");
  if (!programs.contains(args[0])) return fail("unknown program " + EscapedWord(args[0]));

  RunRequest request;
  request.program = args[0];
  Options& options = request.options;
  options.machine.program_name = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--no-mouse") {
      options.machine.mouse_present = false;
    } else if (a == "--no-display") {
      options.display = false;
    } else if (a == "--dir" || a == "--script" || a == "--clock" || a == "--heap" ||
               a == "--tones" || a == "--limit" || a == "--movie" || a == "--wav") {
      const std::optional<std::string> v = value();
      if (!v) return fail(EscapedWord(a) + " needs a value");
      const bool names_a_file = a != "--clock" && a != "--heap" && a != "--limit";
      if (names_a_file && v->empty()) return fail(a + ": an empty name");
      if (a == "--dir") {
        options.machine.dir = os::PathOf(*v);
      } else if (a == "--script") {
        request.script_file = *v;
      } else if (a == "--tones") {
        request.tones_file = *v;
      } else if (a == "--movie") {
        request.movie_file = *v;
      } else if (a == "--wav") {
        request.wav_file = *v;
      } else if (a == "--clock") {
        const std::optional<TimeOfDay> t = script::ParseClock(*v);
        if (!t) return fail("--clock: not a time of day HH:MM:SS.CC: " + EscapedWord(*v));
        options.machine.start_time = *t;
      } else if (a == "--heap") {
        const auto bytes = WholeNumber<size_t>(*v);
        if (!bytes || *bytes > (size_t{64} << 20)) {
          return fail("--heap: not a number of bytes up to 64 MB: " + EscapedWord(*v));
        }
        options.machine.heap_bytes = *bytes;
      } else {
        const auto ms = WholeNumber<int64_t>(*v);
        if (!ms || *ms <= 0 || *ms > kLongestLimitMs) {
          return fail("--limit: not a positive number of ms up to " +
                      std::to_string(kLongestLimitMs) + ": " + EscapedWord(*v));
        }
        options.limit_ms = *ms;
        request.limit_given = true;
      }
    } else {
      return fail("unknown option " + EscapedWord(a));
    }
  }
  return request;
}

namespace {

// The temporaries of the files being written while a run goes on, removed by the handler of a
// signal that ends pcrun. A signal reaches the whole process, so this is the process's one list;
// it is set before the handlers are installed and not changed while they are.
const std::vector<std::filesystem::path>* g_unfinished = nullptr;

// Once the files are gone the signal is raised again with its default action, so that pcrun ends
// by the signal itself and whoever started it can see that.
void RemoveUnfinishedAndEnd(int signal) {
  for (const std::filesystem::path& file : *g_unfinished) os::RemoveNow(file);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// While it lives, a signal that would end pcrun first removes the files it names.
class SignalCleanup {
 public:
  // Takes the list by value, so that the paths the handler reads live as long as this object.
  explicit SignalCleanup(std::vector<std::filesystem::path> files) : files_(std::move(files)) {
    g_unfinished = &files_;
    // A signal ignored from the start (nohup, a background job) stays ignored.
    for (const int signal : os::EndingSignals()) {
      // The former handler is known only once it has been replaced, so an ignored signal is set
      // back to ignored right after.
      void (*before)(int) = std::signal(signal, RemoveUnfinishedAndEnd);
      if (before == SIG_IGN) std::signal(signal, SIG_IGN);
      before_.push_back(before);
    }
  }
  ~SignalCleanup() {
    // The handlers go back before the list is cleared, because the handler follows the pointer
    // without a test. Entry i of before_ belongs to entry i of EndingSignals, the order in which
    // the constructor stored them.
    for (size_t i = 0; i < before_.size(); ++i) std::signal(os::EndingSignals()[i], before_[i]);
    g_unfinished = nullptr;
  }
  // The global points into this object and its destructor restores the handlers, so a copy would
  // restore them too early and clear the list while it is in use.
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

 private:
  std::vector<std::filesystem::path> files_;
  std::vector<void (*)(int)> before_;
};

// A file pcrun was asked to write, made under a temporary name until the run has ended well.
struct Output {
  std::string option;  // --movie, --wav, --tones
  std::unique_ptr<AtomicFile> file;
  // Declared after `file`, so it is destroyed before it.
  std::unique_ptr<movie::Recording> recording;  // null for --tones
};

int CannotWrite(const std::filesystem::path& file, const std::string& why) {
  std::cerr << "pcrun: cannot write " << EscapedWord(os::TextOf(file)) << ": " << why << "\n";
  return kOutputError;
}

// One line a change: a tone of 440 Hz at 2500000 ns gives "2.5 440".
std::string TonesText(const Machine& machine) {
  std::string text;
  for (const ToneChange& change : machine.speaker.Record()) {
    text += Milliseconds(change.at_ns) + ' ' + std::to_string(change.hz) + '\n';
  }
  return text;
}

// The script and the outputs asked for, each with where it is.
std::vector<OwnFile> OwnFiles(const RunRequest& request) {
  std::vector<OwnFile> files;
  if (!request.script_file.empty()) {
    // Standard input is compared by the file it comes from, where the system names it.
    const bool standard_input = request.script_file == "-";
    files.push_back(
        {"--script", request.script_file,
         standard_input ? std::filesystem::path("/dev/stdin") : os::PathOf(request.script_file)});
  }
  for (const auto& [option, name] :
       {std::pair{"--movie", request.movie_file}, std::pair{"--wav", request.wav_file},
        std::pair{"--tones", request.tones_file}}) {
    if (!name.empty()) files.push_back({option, name, os::PathOf(name)});
  }
  return files;
}

// A line naming two of the run's files that are one, or empty.
std::string OneFileTwice(const std::vector<OwnFile>& files) {
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (SameFile(files[i].path, files[j].path)) {
        return files[j].option + " " + EscapedWord(files[j].name) + " is the same file as " +
               files[i].option + " " + EscapedWord(files[i].name);
      }
    }
  }
  return {};
}

int Run(const std::vector<std::string>& args, const Programs& programs, bool close_at_end) {
  std::string error;
  std::optional<RunRequest> request = ParseRunArgs(args, programs, error);
  if (!request) return UsageError(error);
  Options& options = request->options;
  options.own_files = OwnFiles(*request);
  if (const std::string twice = OneFileTwice(options.own_files); !twice.empty()) {
    std::cerr << "pcrun: " << twice << "\n";
    return kUsageError;
  }
  // A program's last line left open (hunt's start second) is ended, as the window does.
  host::LineEndOutput console(std::cout);
  options.machine.console_out = &console;

  std::unique_ptr<script::ScriptReader> script;
  if (!request->script_file.empty() &&
      !(script = script::ScriptReader::Open(request->script_file, error))) {
    std::cerr << "pcrun: " << error << "\n";
    return kUsageError;
  }

  // Every file is made before the run, so that one that cannot be made stops it at once.
  std::vector<Output> outputs;
  for (const auto& [option, name] :
       {std::pair{"--movie", request->movie_file}, std::pair{"--wav", request->wav_file},
        std::pair{"--tones", request->tones_file}}) {
    if (name.empty()) continue;
    const std::filesystem::path file = os::PathOf(name);
    Output& output = outputs.emplace_back(Output{option, AtomicFile::Create(file, error), {}});
    if (!output.file) return CannotWrite(file, error);
    const std::filesystem::path& temporary = output.file->temporary();
    if (output.option == "--movie") output.recording = movie::OpenMovie(file, temporary, error);
    if (output.option == "--wav") output.recording = movie::OpenWav(temporary, error);
    if (output.option != "--tones" && !output.recording) return CannotWrite(file, error);
  }
  std::vector<std::filesystem::path> temporaries;
  for (const Output& output : outputs) {
    temporaries.push_back(output.file->temporary());
    if (output.recording) options.recordings.push_back(output.recording.get());
  }
  const SignalCleanup cleanup(std::move(temporaries));

  std::optional<TimeOfDay> clock;
  script::ScriptPlayer::NextCommand next = [] { return std::optional<script::Command>(); };
  int64_t waits_ns = 0;  // the script's wait lines read so far
  if (script) {
    clock = script->clock();
    next = [&script, &waits_ns, close_at_end, closed = false]() mutable {
      std::optional<script::Command> command = script->Next();
      if (!command && close_at_end && !std::exchange(closed, true)) {
        command.emplace();
        command->kind = script::Command::Kind::Close;
      }
      if (command && command->kind == script::Command::Kind::Wait) {
        waits_ns += std::min(command->ns, kLongestLimitMs * 1'000'000 - waits_ns);
      }
      return command;
    };
  }
  if (!request->limit_given) {
    options.limit_ms = kLongestLimitMs;
    options.watch = [&waits_ns, said = false](Machine& m, YieldReason, uint32_t) mutable {
      const int64_t limit_ms = std::min(kLongestLimitMs, kLimitPastScriptMs + waits_ns / 1'000'000);
      if (m.clock.Now() / 1'000'000 < limit_ms) return;
      if (!std::exchange(said, true)) {
        std::cerr << "pcrun: stopped at the limit of " << limit_ms << " ms of emulated time\n";
      }
      EndProgramFromHost(124);
    };
  }
  const std::filesystem::path dir = options.machine.dir;
  Session session(std::move(options), clock, std::move(next));
  int code = 0;
  try {
    code = session.Run(programs.at(request->program));
  } catch (const script::ScriptError& bad_line) {
    console.EndOpenLine();
    std::cerr << "pcrun: " << bad_line.what() << "\n";
    return kUsageError;
  } catch (const OutputError& failed_shot) {
    console.EndOpenLine();
    std::cerr << "pcrun: " << failed_shot.what() << "\n";
    return kOutputError;
  } catch (const RecordingError& failed) {
    // The first write that failed ends the run; the file's temporary goes with `outputs`.
    console.EndOpenLine();
    const auto output = std::find_if(outputs.begin(), outputs.end(), [&](const Output& o) {
      return o.recording.get() == failed.recording();
    });
    return CannotWrite(output->file->target(), failed.what());
  }
  console.EndOpenLine();

  // Each file takes its name only when it is whole.
  const Machine& machine = session.machine();
  // A record replayed from the wrong folder would otherwise go wrong without a word.
  if (machine.files.LookedFor() > 0 && machine.files.Found() == 0) {
    std::cerr << "pcrun: " << request->program << " found none of the files it looked for in "
              << EscapedWord(os::TextOf(dir))
              << " (--dir names the folder of the game's pictures)\n";
  }
  for (Output& output : outputs) {
    const std::filesystem::path& name = output.file->target();
    const bool written = output.recording
                             ? output.recording->Finish(machine, machine.clock.Now(), error)
                             : output.file->Write(TonesText(machine), error);
    if (!written || !output.file->Commit(error)) code = CannotWrite(name, error);
  }
  return code;
}

}  // namespace

int RunnerMain(int argc, const char* const* argv, const Programs& programs, bool close_at_end) {
  const std::vector<std::string> args = os::Arguments(argc, argv);
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << Usage(programs);
      return 0;
    }
    if (a == "--version") {
      std::cout << "pcrun (ZUVMEKO) " ZUVMEKO_VERSION "\n";
      return 0;
    }
  }
  // The last handler: whatever goes wrong is one line and pcrun's own failure code.
  try {
    return Run(args, programs, close_at_end);
  } catch (const std::bad_alloc&) {
    std::cerr << "pcrun: out of memory\n";
  } catch (const std::exception& failure) {
    std::cerr << "pcrun: " << EscapedWord(failure.what()) << "\n";
  } catch (...) {
    std::cerr << "pcrun: stopped by a failure of unknown kind\n";
  }
  return kOutputError;
}

}  // namespace pc::headless
