// pcrun's command line and script language, as they arrive in bug reports: the input's first line
// is the command line (split at blanks, as a shell without quotes would), the rest is the script.
// Both are parsed; what they accept is checked against the documented ranges (and a shot's name
// against what a replay record writes for it), what they refuse is said in a short message with no
// control character, and a request with a script is run twice, briefly, on a small program of the
// fuzzer's own, which must give the same run both times. Shots are left out, so that nothing is
// written to the disk, and the machine's files are an empty folder in memory, so that nothing is
// read from it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/runner.h"
#include "platform/hosts/headless/session.h"
#include "platform/machine/dos.h"
#include "platform/parts/clock.h"
#include "platform/parts/console.h"
#include "platform/parts/speaker.h"
#include "platform/script/script.h"
#include "platform/script/script_commands.h"

namespace {

// Every run stops here; the program's own passes end it before.
constexpr int64_t kLongestRunMs = 1'000;
constexpr int kPasses = 40;

// Opens the display when it can, then for a number of passes or until Escape: writes every key code
// on the console, calls the mouse driver function the key's code chooses with the pointer's place
// as its arguments, and puts a pixel where the pointer is in the colour of the buttons held.
class Echo : public pc::Dos {
 public:
  using Dos::Dos;

  void Main() {
    int16_t driver = pc::Detect, mode = 0;
    InitGraph(driver, mode, "");
    const bool shown = GraphResult() == pc::grOk;
    pc::Registers regs;
    Intr(0x33, regs);
    for (int pass = 0; pass < kPasses; ++pass) {
      while (KeyPressed()) {
        const uint8_t code = ReadKey();
        if (code == 27) return;
        Write(code);
        pc::Registers call;
        call.AX = code % 9;
        call.CX = static_cast<uint16_t>(regs.CX - code);
        call.DX = static_cast<uint16_t>(regs.DX + code);
        Intr(0x33, call);
        if (code == 13) Sound(440);
        if (code == ' ') NoSound();
      }
      regs.AX = 3;
      Intr(0x33, regs);
      if (shown) PutPixel(static_cast<int16_t>(regs.CX), static_cast<int16_t>(regs.DX), regs.BX);
      Delay(5);
    }
  }
};

const pc::headless::Programs kPrograms = {
    {"aim", [](pc::Machine& m) { Echo(m).Main(); }},
    {"hunt", [](pc::Machine& m) { Echo(m).Main(); }},
};

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

size_t LineCount(std::string_view text) {
  size_t lines = 0;
  for (size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
    ++lines;
    if (text.find('\n', start) == std::string_view::npos) break;
  }
  return lines;
}

// Every command as the usage text describes it, each line after the one before.
void CheckScript(const pc::script::Script& script, std::string_view text) {
  int line = 0;
  for (const pc::script::Command& c : script.commands) {
    if (c.line <= line || static_cast<size_t>(c.line) > LineCount(text)) __builtin_trap();
    line = c.line;
    if (!pc::script::WithinDocumentedRanges(c)) __builtin_trap();
    // A shot's name, as a replay record writes it, reads back as the same name.
    if (c.kind == pc::script::Command::Kind::Shot) {
      std::string error;
      const std::optional<pc::script::Script> again =
          pc::script::ParseScript("shot " + pc::script::ScriptFileWord(c.file), error);
      if (!again || again->commands.size() != 1 || again->commands[0].file != c.file) {
        __builtin_trap();
      }
    }
  }
}

// A message shows no control character and stays short, whatever words the input held.
void CheckMessage(std::string_view message) {
  if (message.size() > 1024) __builtin_trap();
  for (unsigned char c : message) {
    if (c < 0x20 || c == 0x7F) __builtin_trap();
  }
}

struct Outcome {
  int code;
  int64_t now_ns;
  std::string console;
  size_t tones;

  bool operator==(const Outcome&) const = default;
};

Outcome Run(pc::headless::Options options, pc::script::Script script,
            const std::function<void(pc::Machine&)>& program) {
  pc::headless::Session session(std::move(options), std::move(script));
  const int code = session.Run(program);
  pc::Machine& m = session.machine();
  return Outcome{code, m.clock.Now(), m.console.Transcript(), m.speaker.Record().size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string_view command_line = input.substr(0, newline);
  const std::string_view text =
      newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

  std::string error;
  std::optional<pc::script::Script> script = pc::script::ParseScript(text, error);
  if (script) {
    CheckScript(*script, text);
  } else if (!error.starts_with("line ")) {
    __builtin_trap();
  } else {
    CheckMessage(error);
  }

  std::string args_error;
  std::optional<pc::headless::RunRequest> request =
      pc::headless::ParseRunArgs(Words(command_line), kPrograms, args_error);
  if (!request) {
    if (args_error.empty()) __builtin_trap();
    CheckMessage(args_error);
    return 0;
  }
  pc::headless::Options& options = request->options;
  // The limit must hold in nanoseconds, as the session counts it.
  if (options.limit_ms <= 0 || options.limit_ms > INT64_MAX / 1'000'000) __builtin_trap();
  if (options.machine.heap_bytes > (size_t{64} << 20)) __builtin_trap();
  if (request->script_file.empty() || !script) return 0;

  options.limit_ms = kLongestRunMs;
  options.machine.folder.emplace();
  std::erase_if(script->commands, [](const pc::script::Command& c) {
    return c.kind == pc::script::Command::Kind::Shot;
  });
  const auto& program = kPrograms.at(request->program);
  const Outcome first = Run(options, *script, program);
  const Outcome second = Run(options, *script, program);
  if (!(first == second)) __builtin_trap();
  if (first.code != 0 && first.code != 124) __builtin_trap();
  return 0;
}
