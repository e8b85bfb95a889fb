// The window's settings file as a stranger may hand it over: any bytes are read as the file. What
// is refused, and each line skipped, is said in one short line with no control character; what is
// read, written back as the window writes it (keeping the lines it does not know), reads again
// with no complaint and writes the same text again.
#include "platform/hosts/window/settings_file.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// One file of this process's own, written afresh for each input: in memory where the system has a
// folder for that, so that no disk is written.
const std::filesystem::path& SettingsFile() {
  static const std::filesystem::path file =
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path()) /
      ("fuzz_settings_" + std::to_string(getpid()) + ".ini");
  return file;
}

void WriteSettings(std::string_view text) {
  std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out.flush()) __builtin_trap();
}

void CheckMessage(std::string_view message) {
  if (message.size() > 1024) __builtin_trap();
  for (unsigned char c : message) {
    if (c < 0x20 || c == 0x7F) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  const pc::window::SettingsRead first = pc::window::ReadSettings(SettingsFile());
  CheckMessage(first.error);
  for (const std::string& skipped : first.skipped) CheckMessage(skipped);
  if (!first.error.empty()) return 0;  // left alone, never written

  const std::string text = pc::window::SettingsText(first.choices.Over({}), first.lines);
  // The keeper writes no text it could not read back.
  if (!pc::window::ParseSettings(text).error.empty()) return 0;
  WriteSettings(text);
  const pc::window::SettingsRead again = pc::window::ReadSettings(SettingsFile());
  if (!again.error.empty()) __builtin_trap();
  if (pc::window::SettingsText(again.choices.Over({}), again.lines) != text) __builtin_trap();
  return 0;
}
