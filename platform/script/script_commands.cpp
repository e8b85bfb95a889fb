#include "platform/script/script_commands.h"

#include <cstddef>

#include "platform/machine/verify.h"

namespace pc::script {

std::string_view VerbOf(Command::Kind kind) {
  switch (kind) {
    case Command::Kind::Wait:
      return "wait";
    case Command::Kind::UntilDelay:
    case Command::Kind::UntilKeyWait:
      return "until";
    case Command::Kind::Key:
      return "key";
    case Command::Kind::Mouse:
      return "mouse";
    case Command::Kind::Buttons:
      return "buttons";
    case Command::Kind::Shot:
      return "shot";
    case Command::Kind::Close:
      return "close";
  }
  // The switch has no default, so a compiler can warn of a kind without a verb.
  VerifyFailed("a command kind with a verb", __FILE__, __LINE__);
}

std::string UsageOf(std::string_view verb) {
  std::string usage = "usage: ";
  bool first = true;
  for (const ScriptCommand& c : kScriptCommands) {
    if (c.verb != verb) continue;
    if (!first) usage += ", or ";
    usage += c.usage;
    first = false;
  }
  // The verb must be in the table.
  VERIFY(!first);
  return usage;
}

std::string ScriptCommandsHelp() {
  constexpr size_t kHelpColumn = 21;
  std::string help;
  for (const ScriptCommand& c : kScriptCommands) {
    // A usage may have at most 19 characters, since the subtraction below is unsigned. The
    // longest, the clock's 17, leaves two blanks.
    std::string row = "  " + std::string(c.usage);
    row.append(kHelpColumn - row.size(), ' ');
    size_t start = 0;
    while (true) {
      const size_t newline = c.help.find('\n', start);
      // On the last line newline is npos, and substr cuts the huge count to what remains.
      row += c.help.substr(start, newline - start);
      row += '\n';
      if (newline == std::string_view::npos) break;
      start = newline + 1;
      row.append(kHelpColumn, ' ');
    }
    help += row;
  }
  return help;
}

bool WithinDocumentedRanges(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Wait:
      // Both fields must agree: 12.345678 ms is ns 12345678 and ms 12.
      return c.ns >= 0 && c.ms == c.ns / 1'000'000;
    case Command::Kind::UntilDelay:
      return c.ms <= 65535;
    case Command::Kind::Key:
      return !c.codes.empty();
    case Command::Kind::Mouse:
      return c.x >= -32768 && c.x <= 32767 && c.y >= -32768 && c.y <= 32767;
    case Command::Kind::Buttons:
      return c.buttons <= 3;
    case Command::Kind::Shot:
      return !c.file.empty();
    case Command::Kind::UntilKeyWait:
    case Command::Kind::Close:
      return true;
  }
  return false;
}

}  // namespace pc::script
