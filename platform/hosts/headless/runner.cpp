#include "platform/hosts/headless/runner.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/hosts/common/line_end_output.h"
#include "platform/hosts/headless/session.h"
#include "platform/hosts/movie/recording.h"
#include "platform/parts/clock.h"
#include "platform/parts/speaker.h"
#include "platform/script/script.h"
#include "platform/script/script_commands.h"

namespace pc::headless {
namespace {

constexpr int kUsageError = 2;
// A file pcrun was asked to write could not be written (124 is the limit's).
constexpr int kOutputError = 125;
// The session counts the limit in nanoseconds of a 64-bit clock.
constexpr int64_t kLongestLimitMs = INT64_MAX / 1'000'000;
// Without --limit a run stops this long after the script's own waits would have ended.
constexpr int64_t kLimitPastScriptMs = 600'000;

// The emulated time the script's wait lines take, in whole ms rounded up.
int64_t WaitsMs(const Script& script) {
  int64_t ns = 0;
  for (const Command& c : script.commands) {
    if (c.kind == Command::Kind::Wait) ns += std::min(c.ns, kLongestLimitMs * 1'000'000 - ns);
  }
  return (ns + 999'999) / 1'000'000;
}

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
         "                     last two at 30 frames a second with the speaker's sound\n"
         "  --wav FILE         write the speaker's sound as a 16-bit mono WAV file at 48 kHz\n"
         "  --help             this text\n"
         "  --version          the version\n"
         "\n"
         "Script: one command a line, each run after the one before it has completed;\n"
         "blank lines are skipped and a word starting with # begins a comment.\n" +
         ScriptCommandsHelp() +
         "After the last line the program runs on until it ends or reaches the limit.\n"
         "A bad option or script line is refused before the run, with exit code 2; a file\n"
         "that cannot be written (--tones, --movie, --wav) makes the exit code 125.\n";
}

template <typename T>
std::optional<T> WholeNumber(std::string_view s) {
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<std::string> ReadAll(const std::string& file) {
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Milliseconds as a whole number where they are whole, else with the decimals they need.
std::string Milliseconds(int64_t ns) {
  std::string text = std::to_string(ns / 1'000'000);
  const int64_t fraction = ns % 1'000'000;
  if (fraction != 0) {
    char digits[8];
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
  if (!programs.contains(args[0])) return fail("unknown program " + args[0]);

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
      if (!v) return fail(a + " needs a value");
      if (a == "--dir") {
        options.machine.dir = *v;
      } else if (a == "--script") {
        request.script_file = *v;
      } else if (a == "--tones") {
        request.tones_file = *v;
      } else if (a == "--movie") {
        request.movie_file = *v;
      } else if (a == "--wav") {
        request.wav_file = *v;
      } else if (a == "--clock") {
        const std::optional<TimeOfDay> t = ParseClock(*v);
        if (!t) return fail("--clock: not a time of day HH:MM:SS.CC: " + *v);
        options.machine.start_time = *t;
      } else if (a == "--heap") {
        const auto bytes = WholeNumber<size_t>(*v);
        if (!bytes || *bytes > (size_t{64} << 20)) {
          return fail("--heap: not a number of bytes up to 64 MB: " + *v);
        }
        options.machine.heap_bytes = *bytes;
      } else {
        const auto ms = WholeNumber<int64_t>(*v);
        if (!ms || *ms <= 0 || *ms > kLongestLimitMs) {
          return fail("--limit: not a positive number of ms up to " +
                      std::to_string(kLongestLimitMs) + ": " + *v);
        }
        options.limit_ms = *ms;
        request.limit_given = true;
      }
    } else {
      return fail("unknown option " + a);
    }
  }
  return request;
}

int RunnerMain(int argc, const char* const* argv, const Programs& programs) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
  std::string error;
  std::optional<RunRequest> request = ParseRunArgs(args, programs, error);
  if (!request) return UsageError(error);
  Options& options = request->options;
  // A program's last line left open (hunt's start second) is ended, as the window does.
  host::LineEndOutput console(std::cout);
  options.machine.console_out = &console;
  const std::string& script_file = request->script_file;
  const std::string& tones_file = request->tones_file;

  Script script;
  if (!script_file.empty()) {
    const std::optional<std::string> text = ReadAll(script_file);
    if (!text) return UsageError("cannot read the script " + script_file);
    std::optional<Script> parsed = ParseScript(*text, error);
    if (!parsed) {
      std::cerr << "pcrun: " << (script_file == "-" ? "standard input" : script_file) << ": "
                << error << "\n";
      return kUsageError;
    }
    script = std::move(*parsed);
  }
  if (!request->limit_given) {
    options.limit_ms = std::min(kLongestLimitMs, kLimitPastScriptMs + WaitsMs(script));
  }

  // The recordings are opened before the run, so that a file that cannot be made stops it at once.
  std::vector<std::unique_ptr<movie::Recording>> recordings;
  if (!request->movie_file.empty() &&
      !recordings.emplace_back(movie::OpenMovie(request->movie_file, error))) {
    std::cerr << "pcrun: --movie: " << error << "\n";
    return kOutputError;
  }
  if (!request->wav_file.empty() &&
      !recordings.emplace_back(movie::OpenWav(request->wav_file, error))) {
    std::cerr << "pcrun: --wav: " << error << "\n";
    return kOutputError;
  }
  for (const auto& recording : recordings) options.recordings.push_back(recording.get());

  Session session(std::move(options), std::move(script));
  int code = session.Run(programs.at(request->program));
  console.EndOpenLine();
  if (!tones_file.empty()) {
    std::ofstream tones(tones_file);
    for (const ToneChange& change : session.machine().speaker.Record()) {
      tones << Milliseconds(change.at_ns) << ' ' << change.hz << '\n';
    }
    if (!tones) {
      std::cerr << "pcrun: cannot write " << tones_file << "\n";
      code = kOutputError;
    }
  }
  const Machine& machine = session.machine();
  for (const auto& recording : recordings) {
    if (!recording->Finish(machine, machine.clock.Now(), error)) {
      std::cerr << "pcrun: " << error << "\n";
      code = kOutputError;
    }
  }
  return code;
}

}  // namespace pc::headless
