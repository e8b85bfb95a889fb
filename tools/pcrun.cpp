// pcrun: runs hunt or aim on the simulated PC without a window (see pcrun --help). Given only a
// replay record, as Explorer gives a file dropped on pcrun.exe, it replays the record to its end.
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "aim/program.h"
#include "hunt/program.h"
#include "platform/hosts/common/game_folder.h"
#include "platform/hosts/headless/dropped_replay.h"
#include "platform/hosts/headless/runner.h"
#include "platform/os/command_line.h"
#include "platform/os/console.h"
#include "platform/os/message_box.h"
#include "platform/os/path_text.h"
#include "platform/os/user_folders.h"

namespace {

constexpr char kStartedAlone[] =
    "pcrun.exe is a tool for the command prompt, not the game: it runs hunt and aim without a "
    "window, replays their records and takes their screenshots.\n\n"
    "To play, open hunt.exe (the game) or aim.exe (the practice).\n"
    "To replay a record saved with F12 (hunt-replay-001.txt), drop it on pcrun.exe: its "
    "screenshots are written beside it.\n\n"
    "README.txt, beside pcrun.exe, tells more, and \"pcrun.exe --help\" in a command prompt "
    "tells every option.";

// What goes to standard error, kept as well: the console it shows on may close before it is read.
class KeptCopy : public std::streambuf {
 public:
  explicit KeptCopy(std::ostream& stream) : stream_(stream), out_(stream.rdbuf(this)) {}
  ~KeptCopy() override { stream_.rdbuf(out_); }
  KeptCopy(const KeptCopy&) = delete;
  KeptCopy& operator=(const KeptCopy&) = delete;
  const std::string& text() const { return text_; }

 private:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    text_ += static_cast<char>(c);
    return out_->sputc(static_cast<char>(c));
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text_.append(s, static_cast<size_t>(n));
    return out_->sputn(s, n);
  }
  int sync() override { return out_->pubsync(); }

  std::ostream& stream_;
  std::streambuf* out_;
  std::string text_;
};

int Replay(const pc::headless::DroppedReplay& replay, const pc::headless::Programs& programs) {
  const bool console_closes = pc::os::ConsoleClosesAtEnd();
  const KeptCopy said(std::cerr);
  const std::string name = pc::os::TextOf(replay.record.filename());
  // The record's shots are named as they were taken, beside the record.
  std::error_code moved;
  std::filesystem::current_path(replay.record.parent_path(), moved);
  std::vector<std::string> words{"pcrun"};
  const std::vector<std::string> args =
      pc::headless::ReplayArguments(replay, pc::host::GameFolder(pc::os::ThisExecutable()));
  words.insert(words.end(), args.begin(), args.end());
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  const int code =
      pc::headless::RunnerMain(static_cast<int>(argv.size()), argv.data(), programs, true);
  if (console_closes) {
    const std::string text = code == 0
                                 ? name + " was replayed in " + replay.program +
                                       " to its end. The screenshots it takes are beside it, in " +
                                       pc::os::TextOf(replay.record.parent_path()) + "."
                                 : name + " could not be replayed to its end (exit code " +
                                       std::to_string(code) + "):\n\n" + said.text();
    pc::os::ShowSystemMessageBox("pcrun", text, code != 0);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  pc::os::UseStartersConsole();
  const pc::headless::Programs programs{{"aim", aim::Main}, {"hunt", hunt::Main}};
  const std::vector<std::string> args = pc::os::Arguments(argc, argv);
  if (args.empty() && pc::os::ConsoleClosesAtEnd()) {
    pc::os::ShowSystemMessageBox("pcrun", kStartedAlone, false);
    return 0;
  }
  if (const auto replay = pc::headless::DroppedReplayIn(args, programs)) {
    return Replay(*replay, programs);
  }
  return pc::headless::RunnerMain(argc, argv, programs);
}
