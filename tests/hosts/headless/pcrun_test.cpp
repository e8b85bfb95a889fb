// The runner end to end: a runner binary with the tests' own program, driven by a script of every
// line kind, and pcrun itself on its command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/helpers/scratch_dir.h"
#include "tests/helpers/shell.h"

namespace {

namespace fs = std::filesystem;

using pc::testing::ReadFile;

// What a command left behind. The shell helper captures standard output alone, so standard error
// takes a detour through a file.
struct Outcome {
  int code = -1;
  std::string out, err;
};

// A scratch directory of the running test.
class PcrunTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    pc::testing::WriteFile(dir_ / name, text);
  }

  // Runs a binary with arguments in the scratch directory.
  Outcome Run(const std::string& binary, const std::string& args) {
    // The binary is quoted against spaces in its path; the arguments are not, so that they can
    // hold shell syntax such as "< probe.script".
    return Sh("'" + binary + "' " + args);
  }

  // Runs shell commands in the scratch directory.
  Outcome Sh(const std::string& commands) {
    // The parentheses make one redirection cover all the commands, and the cd comes first so that
    // stderr.txt lands in the scratch directory. If the cd fails, none of the commands runs.
    const pc::testing::ShellOutcome run =
        pc::testing::Shell("cd '" + dir_.string() + "' && (" + commands + ") 2> stderr.txt");
    return {run.code, run.out, ReadFile(dir_ / "stderr.txt")};
  }

  // The names in the scratch directory but standard error's.
  size_t FilesLeft() const {
    // Call this after Run or Sh: the one subtracted is stderr.txt, and in an empty directory the
    // unsigned result would wrap to a huge number.
    return static_cast<size_t>(
               std::distance(fs::directory_iterator(dir_), fs::directory_iterator())) -
           1;
  }

  // Set up as the fixture is constructed, which happens anew for each test, so no test starts with
  // another's files.
  const fs::path dir_ = pc::testing::ScratchDir();
};

// The pixels and palette of an 8-bit indexed PNG.
struct Png {
  uint32_t width = 0, height = 0;
  // One palette index per pixel, row after row without padding: the pixel at (x, y) is at y *
  // width + x.
  std::vector<uint8_t> pixels;
  std::vector<std::array<uint8_t, 3>> palette;
};

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 02 80 is 640. The cast keeps
// bytes from 80 hex up from being sign-extended into the higher bits. The caller sees to it that
// four bytes are there.
uint32_t BigEndian(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c, with ties
// going to a, then b. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the
// result is 20.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Collects the chunks, decompresses the image data and undoes the row filters. A wrong signature,
// another pixel format, or data that does not unpack to exactly the expected size gives nullopt.
std::optional<Png> DecodeIndexedPng(const std::string& file) {
  if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  Png png;
  std::string data;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = BigEndian(file, at);
    const std::string type = file.substr(at + 4, 4);
    const std::string body = file.substr(at + 8, length);
    if (type == "IHDR") {
      png.width = BigEndian(body, 0);
      png.height = BigEndian(body, 4);
      if (body[8] != 8 || body[9] != 3) return std::nullopt;  // 8 bits, indexed
    } else if (type == "PLTE") {
      for (size_t i = 0; i + 3 <= body.size(); i += 3) {
        png.palette.push_back({static_cast<uint8_t>(body[i]), static_cast<uint8_t>(body[i + 1]),
                               static_cast<uint8_t>(body[i + 2])});
      }
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, at arbitrary points, so the
      // pieces are joined before unpacking.
      data += body;
    }
    // Twelve bytes surround a body: length, type and checksum, four each. From offset 8, a 13-byte
    // header chunk leads to offset 33.
    at += 12 + length;
  }
  // Each row starts with a byte naming its filter, so a 640-pixel row takes 641 bytes and 480 of
  // them 307680.
  const size_t stride = png.width + 1;
  std::vector<uint8_t> raw(stride * png.height);
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(data.data()), data.size()) !=
          Z_OK ||
      raw_size != raw.size()) {
    return std::nullopt;
  }
  png.pixels.resize(static_cast<size_t>(png.width) * png.height);
  for (uint32_t y = 0; y < png.height; ++y) {
    const uint8_t filter = raw[y * stride];
    for (uint32_t x = 0; x < png.width; ++x) {
      // Neighbours come from the pixels already decoded, not from the raw bytes, so rows and
      // columns must be worked through in order. Those beyond the left or top edge count as 0.
      const int a = x > 0 ? png.pixels[y * png.width + x - 1] : 0;
      const int b = y > 0 ? png.pixels[(y - 1) * png.width + x] : 0;
      const int c = x > 0 && y > 0 ? png.pixels[(y - 1) * png.width + x - 1] : 0;
      const int predictor = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
      // The cast makes the sum wrap at 256, as the filters require: 250 with a predictor of 10
      // gives 4.
      png.pixels[y * png.width + x] = static_cast<uint8_t>(raw[y * stride + 1 + x] + predictor);
    }
  }
  return png;
}

// Shared by two tests, one checking what it produces and the other that it produces the same
// twice. Changing a line changes the output expected below.
constexpr const char* kEveryLine =
    "clock 08:15:00.00\n"
    "# every kind of line\n"
    "until keywait\n"
    "key a up\n"
    "type 42\n"
    "key enter\n"
    "until delay 250\n"
    "mouse 700 100\n"
    "buttons 1\n"
    "wait 5.5\n"
    "shot probe.png\n"
    "until delay 100\n"
    "wait 150\n"
    "close\n";

TEST_F(PcrunTest, AScriptOfEveryLineKind) {
  Write("probe.script", kEveryLine);
  const Outcome run = Run(PCRUN_PROBE, "probe --script probe.script --tones tones.txt");
  EXPECT_EQ(run.code, 0) << run.err;
  // The a key gives 97 and the up key 0 and 72. The script's mouse x of 700 comes out as 639, the
  // last column of the screen.
  EXPECT_EQ(run.out, "mouse\n8:15\n97 0 72 \n42\n42\n639 100 1\n");
  EXPECT_EQ(run.err, "");

  std::istringstream tones(ReadFile(dir_ / "tones.txt"));
  double on_ms = 0, off_ms = 0;
  int on_hz = -1, off_hz = -1;
  // The file starts with two pairs of time in ms and frequency: the tone going on, then the
  // speaker going silent with 0 Hz.
  tones >> on_ms >> on_hz >> off_ms >> off_hz;
  EXPECT_EQ(on_hz, 440);
  EXPECT_EQ(off_hz, 0);
  EXPECT_NEAR(off_ms - on_ms, 100.0, 0.1);
  EXPECT_GT(on_ms, 250.0);

  const auto png = DecodeIndexedPng(ReadFile(dir_ / "probe.png"));
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, 640u);
  EXPECT_EQ(png->height, 480u);
  // Row 120, column 150 of a 640-wide picture, so index 76950.
  EXPECT_EQ(png->pixels[120 * 640 + 150], 4);  // inside the red bar
  EXPECT_EQ(png->pixels[300 * 640 + 300], 0);
  // Asserted first, so that entry 4 can be looked up.
  ASSERT_GE(png->palette.size(), 5u);
  EXPECT_EQ(png->palette[4], (std::array<uint8_t, 3>{170, 0, 0}));
}

TEST_F(PcrunTest, ScriptFromStandardInputAndTheSameRunTwice) {
  Write("probe.script", kEveryLine);
  const Outcome first = Run(PCRUN_PROBE, "probe --script - --tones a.txt < probe.script");
  const Outcome second = Run(PCRUN_PROBE, "probe --script probe.script --tones b.txt");
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(first.out, second.out);
  // The tone files hold times, so their equality shows that the timing repeats exactly, not just
  // the text, however the script was delivered.
  EXPECT_EQ(ReadFile(dir_ / "a.txt"), ReadFile(dir_ / "b.txt"));
}

TEST_F(PcrunTest, OptionsReachTheMachine) {
  const Outcome no_display = Run(PCRUN_PROBE, "probe --no-display");
  EXPECT_EQ(no_display.code, 1);
  EXPECT_EQ(no_display.out, "no display\n");

  // With no close line the program is still running when its keys are used up, so the limit ends
  // it, with code 124.
  Write("keys.script", "key a b c\ntype 1\nkey enter\n");
  const Outcome no_mouse =
      Run(PCRUN_PROBE, "probe --no-mouse --clock 23:59:59.99 --limit 2000 --script keys.script");
  EXPECT_EQ(no_mouse.code, 124);
  // The clock starts a hundredth of a second before midnight and has passed it when the program
  // reads the time, hence 0:0. Without a mouse its position and buttons read as zeros.
  EXPECT_TRUE(no_mouse.out.starts_with("no mouse\n0:0\n97 98 99 \n1\n1\n0 0 0\n")) << no_mouse.out;
  EXPECT_EQ(no_mouse.err, "pcrun: stopped at the limit of 2000 ms of emulated time\n");
}

// Without --limit the run goes on 10 minutes past the script's own waits, however long they are.
TEST_F(PcrunTest, TheDefaultLimitFollowsTheScriptsWaits) {
  // The waits add up to 650000.5 ms and the 10 minutes add 600000; the message shows the sum
  // without its fraction. With no script the 600000 stands alone.
  Write("long.script", "wait 650000\nkey a\nwait 0.5\n");
  const Outcome run = Run(PCRUN_PROBE, "probe --script long.script");
  EXPECT_EQ(run.code, 124);
  EXPECT_EQ(run.err, "pcrun: stopped at the limit of 1250000 ms of emulated time\n");
  EXPECT_EQ(Run(PCRUN_PROBE, "probe").err,
            "pcrun: stopped at the limit of 600000 ms of emulated time\n");
}

// A program that finds none of the files it looks for (the game's pictures, from the wrong folder)
// is said in one line; one that finds them, or looks for none, says nothing.
TEST_F(PcrunTest, AProgramThatFindsNoneOfItsFilesIsSaidOnce) {
  fs::create_directories(dir_ / "empty");
  const struct {
    const char* args;
    bool said;
  } cases[] = {{"hunt --dir empty", true},
               {"hunt --dir /nonexistent", true},
               {"hunt --dir " SOURCE_DIR "/game", false},
               {"aim --dir empty", false}};
  for (const auto& c : cases) {
    const Outcome run = Run(PCRUN, std::string(c.args) + " --clock 12:00:30.00 --limit 3000");
    EXPECT_EQ(run.code, 124) << c.args << ": " << run.err;
    const std::string line =
        "pcrun: " + std::string(c.args).substr(0, 4) + " found none of the files it looked for in ";
    EXPECT_EQ(run.err.find(line) != std::string::npos, c.said) << c.args << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.said ? 2 : 1) << run.err;
  }
}

struct RefusedCase {
  const char* args;
  const char* error;  // the start of the message on standard error
};

class RefusedTest : public PcrunTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, BeforeTheRunWithExitCode2) {
  Write("bad.script", "wait 10\n\nkey nosuchkey\n");
  const Outcome run = Run(PCRUN_PROBE, GetParam().args);
  EXPECT_EQ(run.code, 2);
  // The program prints a line about the mouse early on, so empty output shows that it was not
  // started.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with(GetParam().error)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Usage, RefusedTest,
    ::testing::Values(
        RefusedCase{"", "pcrun: no program given"},
        RefusedCase{"nosuch", "pcrun: unknown program nosuch"},
        RefusedCase{"probe --script bad.script",
                    "pcrun: bad.script: line 3: key: unknown key nosuchkey"},
        RefusedCase{"probe --script missing.script",
                    "pcrun: cannot read the script missing.script: No such file"},
        RefusedCase{"probe --script .", "pcrun: cannot read the script .: it is a folder\n"},
        RefusedCase{"probe --script /dev/zero",
                    "pcrun: /dev/zero: line 1: longer than 65536 bytes\n"},
        RefusedCase{"probe --script - < /dev/zero",
                    "pcrun: standard input: line 1: longer than 65536 bytes\n"},
        RefusedCase{"\"$(printf 'probe\\033[2J')\"", "pcrun: unknown program probe\\x1B[2J\n"},
        RefusedCase{"probe --clock 25:00:00.00", "pcrun: --clock: not a time of day"},
        RefusedCase{"probe --heap lots", "pcrun: --heap: not a number of bytes"},
        RefusedCase{"probe --limit 0", "pcrun: --limit: not a positive number of ms"},
        // One more would overflow the session's count of nanoseconds.
        RefusedCase{"probe --limit 9223372036855", "pcrun: --limit: not a positive number of ms"},
        RefusedCase{"probe --dir", "pcrun: --dir needs a value"},
        // An empty value is a number's or a time's own error; only a name is "empty".
        RefusedCase{"probe --limit ''", "pcrun: --limit: not a positive number of ms"},
        RefusedCase{"probe --clock ''", "pcrun: --clock: not a time of day"},
        RefusedCase{"probe --movie ''", "pcrun: --movie: an empty name\n"},
        RefusedCase{"probe --wav ''", "pcrun: --wav: an empty name\n"},
        RefusedCase{"probe --tones ''", "pcrun: --tones: an empty name\n"},
        RefusedCase{"probe --script ''", "pcrun: --script: an empty name\n"},
        RefusedCase{"probe --fast", "pcrun: unknown option --fast"}));

TEST_F(PcrunTest, AScriptIsReadAsTheRunReachesEachLine) {
  // Endless, so that reading it whole first would never start the run.
  const Outcome endless = Sh("yes 'wait 1' | '" PCRUN_PROBE "' probe --script - --limit 2000");
  EXPECT_EQ(endless.code, 124);
  EXPECT_EQ(endless.err, "pcrun: stopped at the limit of 2000 ms of emulated time\n");

  // From a pipe a bad line is met during the run: it ends there, and nothing it recorded is kept.
  const Outcome bad =
      Sh("printf 'key a b c\\ntype 1\\nkey enter\\nwait 300\\nkey nosuch\\n' | '" PCRUN_PROBE
         "' probe --script - --wav sound.wav --tones tones.txt");
  // The code is 2, as for a script refused beforehand, but here the program had already run and
  // printed.
  EXPECT_EQ(bad.code, 2);
  EXPECT_TRUE(bad.out.starts_with("mouse\n")) << bad.out;
  EXPECT_EQ(bad.err, "pcrun: standard input: line 5: key: unknown key nosuch\n");
  EXPECT_EQ(FilesLeft(), 0u);
}

// Lines that take no time all run at one moment: an endless run of them is stopped once more
// input waits than the machine holds, where it would otherwise fill the memory before the limit.
TEST_F(PcrunTest, EndlessInputAtOneMomentIsStoppedWith2) {
  const std::string flooded =
      "pcrun: line 131073: more than 131072 inputs at one moment of emulated time; a wait between "
      "them lets the program take them\n";
  for (const char* run : {"yes 'key a' | '" PCRUN "' aim --script - --limit 1000",
                          "yes 'mouse 300 200' | '" PCRUN "' hunt --script - --limit 1000"}) {
    SCOPED_TRACE(run);
    const Outcome endless = Sh(run);
    EXPECT_EQ(endless.code, 2);
    EXPECT_TRUE(endless.err.ends_with(flooded)) << endless.err;
  }
  // With time between them, as many lines as that are taken.
  const Outcome paced = Sh("yes 'key a\nwait 0.001' | head -140000 | '" PCRUN_PROBE
                           "' probe --script - --limit 1000");
  EXPECT_EQ(paced.code, 124) << paced.err;
}

struct OneFileCase {
  const char* args;
  const char* error;  // all of standard error
};

class OneFileTest : public PcrunTest, public ::testing::WithParamInterface<OneFileCase> {};

// Two of the run's files that are one file are refused before the run, and a shot on one of them
// at its line: nothing is written over the user's file.
TEST_P(OneFileTest, IsRefusedWith2AndTheFileKept) {
  const std::string own = "wait 10\nkey a\n";
  Write("own.txt", own);
  Write("shoots.txt", "wait 10\nshot mine.png\n");
  Write("mine.png", "mine");
  fs::create_hard_link(dir_ / "own.txt", dir_ / "link.txt");
  fs::create_directory_symlink(".", dir_ / "here");
  const Outcome run = Sh(std::string("'" PCRUN_PROBE "' probe ") + GetParam().args);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, GetParam().error);
  EXPECT_EQ(ReadFile(dir_ / "own.txt"), own);
  EXPECT_EQ(ReadFile(dir_ / "mine.png"), "mine");
  EXPECT_EQ(FilesLeft(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, OneFileTest,
    ::testing::Values(
        OneFileCase{"--script own.txt --tones own.txt",
                    "pcrun: --tones own.txt is the same file as --script own.txt\n"},
        OneFileCase{"--tones same.x --wav same.x",
                    "pcrun: --tones same.x is the same file as --wav same.x\n"},
        OneFileCase{"--movie x.gif --wav ./x.gif",
                    "pcrun: --wav ./x.gif is the same file as --movie x.gif\n"},
        OneFileCase{"--script own.txt --wav here/own.txt",
                    "pcrun: --wav here/own.txt is the same file as --script own.txt\n"},
        OneFileCase{"--script own.txt --tones link.txt",
                    "pcrun: --tones link.txt is the same file as --script own.txt\n"},
        OneFileCase{"--script - --tones own.txt < own.txt",
                    "pcrun: --tones own.txt is the same file as --script -\n"},
        OneFileCase{"--script shoots.txt --tones mine.png",
                    "pcrun: line 2: shot mine.png is the file of --tones mine.png\n"},
        OneFileCase{"--script - --wav here/mine.png < shoots.txt",
                    "pcrun: line 2: shot mine.png is the file of --wav here/mine.png\n"}));

TEST_F(PcrunTest, AShotOnItsOwnScriptIsRefused) {
  Write("own.txt", "wait 10\nshot own.txt\n");
  const Outcome run = Run(PCRUN_PROBE, "probe --script own.txt");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "pcrun: line 2: shot own.txt is the file of --script own.txt\n");
  EXPECT_EQ(ReadFile(dir_ / "own.txt"), "wait 10\nshot own.txt\n");
}

constexpr const char* kKeys = "key a b c\ntype 1\nkey enter\nwait 300\n";

struct OutputCase {
  const char* args;    // after --script keys.script
  const char* script;  // its lines after kKeys
  const char* error;   // all of standard error
};

class OutputTest : public PcrunTest, public ::testing::WithParamInterface<OutputCase> {};

// Every file pcrun writes goes through the same check: what is not a regular file or a new name is
// refused, with exit code 125 and one line naming the file and why, and nothing else is written.
TEST_P(OutputTest, ThatCannotBeWrittenEndsTheRunWith125) {
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0666), 0);
  fs::create_symlink("/dev/null", dir_ / "null");
  // The closing line would let the run end normally, so a code of 125 can come from the output
  // that was refused.
  Write("keys.script", std::string(kKeys) + GetParam().script + "close\n");
  const Outcome run =
      Run(PCRUN_PROBE, std::string("probe --script keys.script ") + GetParam().args);
  EXPECT_EQ(run.code, 125);
  EXPECT_EQ(run.err, GetParam().error);
  // The script, the folder, the FIFO and the link: no output, finished or partial, has joined
  // them.
  EXPECT_EQ(FilesLeft(), 4u);
  // The obstacles must still be what they were, not replaced by a regular file of the same name.
  EXPECT_EQ(fs::status(dir_ / "fifo").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(dir_ / "null"));
}

// A refused shot is reported with its script line; a refused --tones or --wav file has no line to
// name, as it comes from the command line.
INSTANTIATE_TEST_SUITE_P(
    Writers, OutputTest,
    ::testing::Values(
        OutputCase{"", "shot fifo\n", "pcrun: line 5: cannot write fifo: it is a FIFO\n"},
        OutputCase{"", "shot /dev/full\n",
                   "pcrun: line 5: cannot write /dev/full: it is a device\n"},
        OutputCase{"", "shot \"no folder/x.png\"\n",
                   "pcrun: line 5: cannot write no folder/x.png: No such file or directory\n"},
        // The run's sound so far is not kept either.
        OutputCase{"--wav sound.wav", "shot null\n",
                   "pcrun: line 5: cannot write null: it is a symbolic link\n"},
        OutputCase{"--tones folder", "", "pcrun: cannot write folder: it is a folder\n"},
        OutputCase{"--tones null", "", "pcrun: cannot write null: it is a symbolic link\n"},
        OutputCase{"--wav fifo", "", "pcrun: cannot write fifo: it is a FIFO\n"},
        OutputCase{"--wav no/x.wav", "",
                   "pcrun: cannot write no/x.wav: No such file or directory\n"}));

// The first write that fails ends the run there, long before its limit or its script's end.
TEST_F(PcrunTest, AWriteThatFailsDuringTheRunEndsItAndLeavesNoFile) {
  Write("keys.script", std::string(kKeys) + "wait 30000\nshot late.png\n");
  const Outcome run = Sh("trap '' XFSZ; ulimit -f 64; '" PCRUN_PROBE
                         "' probe --script keys.script --wav big.wav --limit 60000");
  EXPECT_EQ(run.code, 125);
  EXPECT_EQ(run.err, "pcrun: cannot write big.wav: File too large\n");
  EXPECT_EQ(FilesLeft(), 1u);
}

struct SignalCase {
  const char* name;
  int code;  // as the shell gives it: 128 and the signal's number
};

class SignalTest : public PcrunTest, public ::testing::WithParamInterface<SignalCase> {};

// A run stopped by a signal removes the files it was writing and ends by that signal. The script
// comes from a FIFO held open, so that the run waits for its next line when the signal comes.
TEST_P(SignalTest, RemovesTheUnfinishedFiles) {
  const std::string sig = GetParam().name;
  // A shell without job control starts background commands with INT ignored, so env restores the
  // default. Descriptor 3 keeps the FIFO open, or the script would end after its first line. The
  // loop waits up to about ten seconds for the partial sound file, so that the signal arrives
  // while there is something to remove.
  const Outcome run = Sh("mkfifo in; env --default-signal=" + sig +
                         " '" PCRUN_PROBE
                         "' probe --script in --wav s.wav --tones t.txt & pcrun=$!; "
                         "exec 3>in; echo 'wait 10' >&3; "
                         "for i in $(seq 1000); do ls s.wav.part-* >/dev/null 2>&1 && break; "
                         "sleep 0.01; done; "
                         "kill -" +
                         sig + " $pcrun; wait $pcrun; echo $?; exec 3>&-; rm in");
  // The single line is the shell's own echo of the status from wait: for INT, 128 + 2 = 130.
  EXPECT_EQ(run.out, std::to_string(GetParam().code) + "\n") << run.err;
  // The command removes its FIFO itself, so anything counted here would be an output the run left
  // behind.
  EXPECT_EQ(FilesLeft(), 0u);
}

// The last argument names the cases by signal, so a failure shows as INT or TERM in place of an
// index.
INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Values(SignalCase{"INT", 130}, SignalCase{"TERM", 143},
                                           SignalCase{"HUP", 129}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PcrunTest, AnyOtherFailureIsOneLineAndCode125) {
  // This program in the probe binary fails with a message holding an escape byte, which must be
  // printed as \x1B to keep the terminal unaffected.
  const Outcome run = Run(PCRUN_PROBE, "throws");
  EXPECT_EQ(run.code, 125);
  EXPECT_EQ(run.err, "pcrun: no \\x1B[2Jway\n");
}

// A record alone, as Explorer hands pcrun a file dropped on it, is replayed in the program its
// first line names (after the mark an editor may have saved it with), from any folder, to its end:
// its shots beside it, exit code 0. A file that is not a record is still no program.
TEST_F(PcrunTest, ARecordAloneIsReplayedToItsEndBesideItself) {
  const fs::path folder = dir_ / "\xC3\x9Aj mappa";
  fs::create_directories(folder);
  pc::testing::WriteFile(
      folder / "aim-replay-001.txt",
      "\xEF\xBB\xBF# replay of aim, recorded in the window; pcrun aim --script FILE plays it\n"
      "until keywait\n"
      "shot logo.png\n");
  const Outcome run = Run(PCRUN, "'" + (folder / "aim-replay-001.txt").string() + "'");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_regular_file(folder / "logo.png"));
  Write("notes.txt", "# replay of pacman, recorded in the window\n");
  for (const char* not_a_record : {"notes.txt", "'\xC3\x9Aj mappa'"}) {
    const Outcome refused = Run(PCRUN, not_a_record);
    EXPECT_EQ(refused.code, 2) << not_a_record;
    EXPECT_TRUE(refused.err.starts_with("pcrun: unknown program")) << refused.err;
  }
}

TEST_F(PcrunTest, HelpTellsTheUsage) {
  // This runs pcrun itself, not the probe binary, so the help has to name the real programs, hunt
  // and aim, beside the options and script lines.
  const Outcome help = Run(PCRUN, "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: pcrun PROGRAM [options]\n"));
  for (const char* word : {"hunt",          "aim",        "--dir",        "--script",
                           "--clock",       "--no-mouse", "--no-display", "--heap",
                           "--tones",       "--limit",    "wait MS",      "until delay MS",
                           "until keywait", "key NAME",   "type TEXT",    "mouse X Y",
                           "buttons B",     "shot FILE",  "close",        "clock HH:MM:SS.CC"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
