#include "platform/script/script.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/parts/keys.h"
#include "platform/script/script_commands.h"
#include "platform/support/cp437.h"
#include "platform/support/escaped_word.h"

namespace pc::script {
namespace {

// Changes only ASCII letters, so the bytes of a UTF-8 character pass through unharmed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The words are views into s, so the text must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // After trailing blanks nothing is left between start and i, and no empty word is added.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The whole word must be the number: from_chars stops at the x of 12x, so the end check refuses
// it, and a value too large for T comes back as an error code.
template <typename T>
std::optional<T> Number(std::string_view s, T least, T most) {
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < least || value > most) {
    return std::nullopt;
  }
  return value;
}

// Milliseconds with up to six decimals, as nanoseconds.
std::optional<int64_t> Milliseconds(std::string_view s) {
  const size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  // Nine digits keep the product with 1000000 far inside int64_t, and the digit check means the
  // Number below cannot come back empty.
  if (!AllDigits(whole) || whole.size() > 9) return std::nullopt;
  if (dot != std::string_view::npos && (!AllDigits(fraction) || fraction.size() > 6)) {
    return std::nullopt;
  }
  int64_t ns = *Number<int64_t>(whole, 0, 999'999'999) * 1'000'000;
  int64_t scale = 100'000;
  for (char c : fraction) {
    // For 1.25 the whole part gives 1000000, then 2 adds 200000 and 5 adds 50000: 1250000 ns.
    ns += (c - '0') * scale;
    scale /= 10;
  }
  return ns;
}

// The codes of one key word, or nullopt: a character, a code (#77), a key's name, or alt+ and a
// letter.
std::optional<std::vector<uint8_t>> KeyCodes(std::string_view word) {
  size_t pos = 0;
  const std::optional<char32_t> c = DecodeUtf8(word, pos);
  // Single characters are taken before names and before lowering, so A keeps its case and 5 is the
  // character, not code 5.
  if (c && pos == word.size()) {
    const std::optional<uint8_t> byte = keys::TypedCode(*c);
    if (!byte) return std::nullopt;
    return std::vector<uint8_t>{*byte};
  }
  if (word.size() > 1 && word[0] == '#') {
    // from_chars would take a minus sign, so #-0 would pass the range check without this test.
    if (!AllDigits(word.substr(1))) return std::nullopt;
    const auto code = Number<int>(word.substr(1), 0, 255);
    if (!code) return std::nullopt;
    return std::vector<uint8_t>{static_cast<uint8_t>(*code)};
  }
  const std::string name = Lower(word);
  if (name.size() == 5 && name.starts_with("alt+") && name[4] >= 'a' && name[4] <= 'z') {
    // The dereference relies on the key table having every letter a to z.
    return keys::Codes(*keys::ByName(name.substr(4)), keys::Shift::Alt);
  }
  const keys::Key* key = keys::ByName(name);
  if (key == nullptr) return std::nullopt;
  return keys::Codes(*key, keys::Shift::None);
}

// The words of a line up to a comment: a word that starts with '#' begins it, except on a key line
// a '#' followed by a digit, a key code such as #77.
std::vector<std::string_view> WordsBeforeComment(std::string_view line, bool key_line) {
  std::vector<std::string_view> words;
  for (std::string_view word : Words(line)) {
    // On a key line a lone # still begins a comment, so the character itself has to be written as
    // its code, #35.
    const bool code = key_line && word.size() > 1 && word[1] >= '0' && word[1] <= '9';
    if (word[0] == '#' && !code) break;
    words.push_back(word);
  }
  return words;
}

// The one file name that stands after a command: a word, or a quoted name in which \" stands for
// " and \\ for \ (any other \ as it is), then nothing but blanks or a comment.
std::optional<std::string> FileWord(std::string_view rest) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  if (rest.empty() || rest.front() != '"') {
    // Only a # at the start of a word begins a comment, so a#b is a whole name here.
    const std::vector<std::string_view> words = WordsBeforeComment(rest, false);
    if (words.size() != 1) return std::nullopt;
    return std::string(words[0]);
  }
  std::string name;
  size_t i = 1;
  for (; i < rest.size() && rest[i] != '"'; ++i) {
    // Skipping the backslash adds the character after it instead, which also keeps an escaped
    // quote from ending the loop.
    if (rest[i] == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) ++i;
    name += rest[i];
  }
  // Reaching the end of the line here means the closing quote never came.
  if (i >= rest.size() || name.empty()) return std::nullopt;
  if (!WordsBeforeComment(rest.substr(i + 1), false).empty()) return std::nullopt;
  return name;
}

// One command from a line that is neither blank nor a comment. Sets `what` when the line is wrong.
std::optional<Command> ParseCommand(std::string_view line, std::string& what) {
  Command command;
  const std::string_view first = Words(line)[0];
  const std::string verb = Lower(first);
  const auto fail = [&](const std::string& why) {
    what = why;
    return std::nullopt;
  };
  if (verb == "type") {
    // The rest of the line after one blank, as it stands.
    if (line.size() <= first.size() + 1) return fail("type needs a text");
    const std::string_view text = line.substr(first.size() + 1);
    command.kind = Command::Kind::Key;
    size_t pos = 0;
    while (pos < text.size()) {
      const std::optional<char32_t> c = DecodeUtf8(text, pos);
      if (!c) return fail("type: the text is not UTF-8");
      const std::optional<uint8_t> byte = keys::TypedCode(*c);
      if (!byte) return fail("type: a character that code page 437 does not have");
      command.codes.push_back(*byte);
    }
    return command;
  }

  const std::vector<std::string_view> words = WordsBeforeComment(line, verb == "key");
  const size_t args = words.size() - 1;
  const auto arg = [&](size_t i) { return EscapedWord(words[i]); };
  if (verb == "wait") {
    if (args != 1) return fail(UsageOf("wait"));
    const auto ns = Milliseconds(words[1]);
    if (!ns) {
      return fail(
          "wait: not a number of milliseconds from 0 to 999999999 with at most 6 decimals: " +
          arg(1));
    }
    command.kind = Command::Kind::Wait;
    command.ns = *ns;
    command.ms = static_cast<uint32_t>(*ns / 1'000'000);
  } else if (verb == "until") {
    if (args == 1 && Lower(words[1]) == "keywait") {
      command.kind = Command::Kind::UntilKeyWait;
    } else if (args == 2 && Lower(words[1]) == "delay") {
      const auto ms = Number<uint32_t>(words[2], 0, 65535);
      if (!ms) return fail("until delay: not a number of milliseconds 0..65535: " + arg(2));
      command.kind = Command::Kind::UntilDelay;
      command.ms = *ms;
    } else {
      return fail(UsageOf("until"));
    }
  } else if (verb == "key") {
    if (args == 0) return fail(UsageOf("key"));
    command.kind = Command::Kind::Key;
    for (size_t i = 1; i < words.size(); ++i) {
      const auto codes = KeyCodes(words[i]);
      if (!codes) return fail("key: unknown key " + arg(i));
      command.codes.insert(command.codes.end(), codes->begin(), codes->end());
    }
  } else if (verb == "mouse") {
    if (args != 2) return fail(UsageOf("mouse"));
    const auto x = Number<int>(words[1], -32768, 32767);
    const auto y = Number<int>(words[2], -32768, 32767);
    if (!x || !y) return fail("mouse: X and Y must be whole numbers from -32768 to 32767");
    command.kind = Command::Kind::Mouse;
    command.x = *x;
    command.y = *y;
  } else if (verb == "buttons") {
    if (args != 1) return fail(UsageOf("buttons"));
    const auto b = Number<uint16_t>(words[1], 0, 3);
    if (!b) return fail("buttons: B must be 0, 1, 2 or 3");
    command.kind = Command::Kind::Buttons;
    command.buttons = *b;
  } else if (verb == "shot") {
    const std::optional<std::string> file = FileWord(line.substr(first.size()));
    if (!file) return fail(UsageOf("shot"));
    command.kind = Command::Kind::Shot;
    command.file = *file;
  } else if (verb == "close") {
    if (args != 0) return fail(UsageOf("close"));
    command.kind = Command::Kind::Close;
  } else {
    return fail("unknown command " + EscapedWord(first));
  }
  return command;
}

}  // namespace

std::optional<TimeOfDay> ParseClock(std::string_view text) {
  // HH:MM:SS.CC, the hour in one or two digits.
  const size_t colon1 = text.find(':');
  // The hour is the only part of varying length; once it is cut off, the rest must be exactly 8
  // characters, as in 05:00.00 from 9:05:00.00.
  if (colon1 == std::string_view::npos || colon1 == 0 || colon1 > 2) return std::nullopt;
  const std::string_view rest = text.substr(colon1 + 1);
  if (rest.size() != 8 || rest[2] != ':' || rest[5] != '.') return std::nullopt;
  const std::string_view hh = text.substr(0, colon1), mm = rest.substr(0, 2),
                         ss = rest.substr(3, 2), cc = rest.substr(6, 2);
  if (!AllDigits(hh) || !AllDigits(mm) || !AllDigits(ss) || !AllDigits(cc)) return std::nullopt;
  const auto hour = Number<uint16_t>(hh, 0, 23);
  const auto minute = Number<uint16_t>(mm, 0, 59);
  const auto second = Number<uint16_t>(ss, 0, 59);
  const auto hundredths = Number<uint16_t>(cc, 0, 99);
  if (!hour || !minute || !second || !hundredths) return std::nullopt;
  return TimeOfDay{*hour, *minute, *second, *hundredths};
}

// An empty result alone is not a failure: blank lines, comments and a good clock line give one
// too. Only a wrong line writes to error, so the caller passes an empty string and tests it
// afterwards.
std::optional<Command> ScriptParser::Line(std::string_view line, std::string& error) {
  // Counted before anything is skipped, so that the numbers in messages match the lines of the
  // text.
  ++number_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (line.empty() || line.front() == '#') return std::nullopt;

  const std::vector<std::string_view> words = WordsBeforeComment(line, false);
  std::string what;
  std::optional<Command> command;
  if (Lower(words[0]) == kClockVerb) {
    // A clock line does not set commands_seen_, so a second one is caught by clock_ already
    // holding a value.
    if (commands_seen_ || clock_) {
      what = "clock may only be the first command";
    } else if (words.size() != 2) {
      what = UsageOf(kClockVerb);
    } else if (!(clock_ = ParseClock(words[1]))) {
      what = "clock: not a time of day HH:MM:SS.CC: " + EscapedWord(words[1]);
    }
  } else if ((command = ParseCommand(line, what))) {
    command->line = number_;
    commands_seen_ = true;
  }
  if (!what.empty()) {
    error = "line " + std::to_string(number_) + ": " + what;
    return std::nullopt;
  }
  return command;
}

std::optional<Script> ParseScript(std::string_view text, std::string& error) {
  Script script;
  ScriptParser parser;
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string_view::npos ? text.size() : newline;
    std::string what;
    std::optional<Command> command = parser.Line(text.substr(start, end - start), what);
    // Steps over the newline; for a last line without one this passes the end of the text and
    // stops the loop.
    start = end + 1;
    if (!what.empty()) {
      error = what;
      return std::nullopt;
    }
    if (command) script.commands.push_back(std::move(*command));
  }
  script.clock = parser.clock();
  return script;
}

// Quotes a name that FileWord would otherwise split, cut at a # or take for a quoted one. A
// backslash alone needs no quotes, because FileWord leaves unquoted words as they are. An empty
// name becomes two quotes, which FileWord refuses.
std::string ScriptFileWord(std::string_view file) {
  const bool plain = !file.empty() && file.front() != '"' &&
                     std::none_of(file.begin(), file.end(), [](unsigned char c) {
                       // The character is taken as unsigned so that bytes from 0x80 up, as in
                       // UTF-8 names, do not compare below a blank.
                       return c <= ' ' || c == '#' || c == 0x7F;
                     });
  if (plain) return std::string(file);
  std::string quoted = "\"";
  for (char c : file) {
    // Inside quotes both characters need the escape: a"b is written as "a\"b".
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace pc::script
