// The number reader on arbitrary bytes: first as one token for ParseInteger, checked against the C
// library's reading of the same digits; then, the first 508 of them, typed on the keyboard of a
// headless machine with Enter after them, for the console's ReadInteger. A line of plain
// characters is checked against the rule: blanks are skipped, the number is the first 32
// characters of the run that follows, and the rest of the line is not read. A line of blanks
// leaves the reader waiting for more, and the run is closed there.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/hosts/headless/session.h"
#include "platform/parts/console.h"

namespace {

constexpr size_t kLongestLine = 127;
// What is typed is cut here: the console keeps 127 characters of a line and drops the rest, so
// longer input would only take the dropping path again, at a cost a key.
constexpr size_t kLongestTyped = 4 * kLongestLine;
constexpr size_t kLongestNumber = 32;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The value of a token by strtoull: a sign, then decimal digits up to 2^31 - 1 (2^31 after "-"),
// or "$" and hex digits up to 2^32 - 1; the low 16 bits as signed.
std::optional<int16_t> Expected(std::string_view token) {
  size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) ++i;
  const bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  const std::string digits(token.substr(i));
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    const bool ok =
        hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
    if (!ok) return std::nullopt;
  }
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  const unsigned long long most = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  if (errno == ERANGE || magnitude > most) return std::nullopt;
  const auto bits = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
  return static_cast<int16_t>(static_cast<uint16_t>(bits));
}

// A line that the console takes as typed: no control codes but tabs, so no editing.
bool Plain(std::string_view typed) {
  for (char c : typed) {
    if (static_cast<unsigned char>(c) < ' ' && c != '\t') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int16_t parsed = 12345;
  const bool ok = pc::ParseInteger(bytes, parsed);
  const std::optional<int16_t> expected = Expected(bytes);
  if (ok != expected.has_value() || (ok && parsed != *expected)) __builtin_trap();

  pc::script::Command typed{.kind = pc::script::Command::Kind::Key};
  const std::string_view keys = bytes.substr(0, kLongestTyped);
  typed.codes.assign(keys.begin(), keys.end());
  typed.codes.push_back(13);
  pc::script::Script script;
  script.commands.push_back(typed);
  script.commands.push_back({.kind = pc::script::Command::Kind::UntilKeyWait});
  script.commands.push_back({.kind = pc::script::Command::Kind::Close});

  pc::headless::Options options;
  options.limit_ms = 60'000;
  pc::headless::Session session(options, script);
  std::optional<int16_t> read;
  const int code = session.Run([&](pc::Machine& m) { read = m.console.ReadInteger(); });
  // 0 with no value read: closed while waiting for more lines.
  if (code != 0 && code != 106) __builtin_trap();
  if (code == 106 && read) __builtin_trap();

  if (!Plain(keys)) return 0;
  const std::string_view line = keys.substr(0, kLongestLine);
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    if (code != 0 || read) __builtin_trap();
    return 0;
  }
  size_t stop = start;
  while (stop < line.size() && !IsBlank(line[stop])) ++stop;
  const std::optional<int16_t> number =
      Expected(line.substr(start, std::min(stop - start, kLongestNumber)));
  if (number != read || (number ? code != 0 : code != 106)) __builtin_trap();
  return 0;
}
