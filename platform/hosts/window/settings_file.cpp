#include "platform/hosts/window/settings_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/hosts/window/launch_options.h"
#include "platform/os/path_text.h"
#include "platform/os/user_folders.h"
#include "platform/support/atomic_file.h"

namespace pc::window {
namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<bool> YesNo(std::string_view text) {
  if (text == "yes" || text == "true") return true;
  if (text == "no" || text == "false") return false;
  return std::nullopt;
}

// One "name = value" line into `choices`; an error message when it is not a setting.
std::string TakeLine(std::string_view name, std::string_view value, ChoicesNamed& choices) {
  if (name == "scale") {
    if (value == "auto") {
      choices.scale = 0;
    } else if (!(choices.scale = WholeNumberIn(value, 1, 8))) {
      return "scale is auto or a number from 1 to 8";
    }
  } else if (name == "scaling") {
    if (value == "whole") {
      choices.scaling = host::Scaling::Whole;
    } else if (value == "fit") {
      choices.scaling = host::Scaling::Fit;
    } else if (value != "auto") {
      return "scaling is auto, whole or fit";
    }
  } else if (name == "volume") {
    if (!(choices.volume = WholeNumberIn(value, 0, 100))) return "volume is a number from 0 to 100";
  } else if (name == "mute" || name == "fullscreen" || name == "pause_unfocused") {
    const std::optional<bool> yes = YesNo(value);
    if (!yes) return std::string(name) + " is yes or no";
    (name == "mute"         ? choices.mute
     : name == "fullscreen" ? choices.fullscreen
                            : choices.pause_unfocused) = *yes;
  } else {
    return "no setting is called that";
  }
  return {};
}

// The settings' names, in the order a new file gives them.
constexpr std::array<std::string_view, 6> kNames{"scale", "scaling",    "volume",
                                                 "mute",  "fullscreen", "pause_unfocused"};

// Each setting's value as the file says it, in kNames' order.
std::array<std::string, 6> Values(const WindowChoices& c) {
  const auto yes = [](bool on) { return on ? "yes" : "no"; };
  return {c.scale > 0 ? std::to_string(c.scale) : "auto",
          !c.scaling                         ? "auto"
          : *c.scaling == host::Scaling::Fit ? "fit"
                                             : "whole",
          std::to_string(c.volume),
          yes(c.mute),
          yes(c.fullscreen),
          yes(c.pause_unfocused)};
}

bool IsSection(std::string_view text) {
  return text.size() >= 2 && text.front() == '[' && text.back() == ']';
}

// The index in kNames of the setting a line sets; none for any other line.
std::optional<size_t> SettingOf(std::string_view text) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view name = Trimmed(text.substr(0, eq));
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return i;
  }
  return std::nullopt;
}

// A settings file is a few lines: anything longer is not one.
constexpr size_t kMaxLine = 200;
constexpr size_t kMaxLines = 100;

}  // namespace

std::filesystem::path SettingsPath() {
  const std::filesystem::path folder = os::SettingsFolder();
  return folder.empty() ? folder : folder / "settings.ini";
}

SettingsRead ParseSettings(std::string_view text) {
  SettingsRead read;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    if (read.lines.size() == kMaxLines || end - at > kMaxLine) {
      read.error = "too long for a settings file";
      read.lines.clear();
      return read;
    }
    read.lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  // Lines before any section count as the window's; other sections are not this program's.
  bool window = true;
  for (size_t i = 0; i < read.lines.size(); ++i) {
    const std::string_view line = Trimmed(read.lines[i]);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (IsSection(line)) {
      window = line == "[window]";
      continue;
    }
    if (!window) continue;
    const size_t eq = line.find('=');
    // A bad line changes nothing: the choices are taken from a copy.
    ChoicesNamed taken = read.choices;
    const std::string why =
        eq == std::string_view::npos
            ? "not a line \"name = value\""
            : TakeLine(Trimmed(line.substr(0, eq)), Trimmed(line.substr(eq + 1)), taken);
    if (why.empty()) {
      read.choices = taken;
    } else {
      read.skipped.push_back("line " + std::to_string(i + 1) + ": " + why);
    }
  }
  return read;
}

SettingsRead ReadSettings(const std::filesystem::path& file) {
  SettingsRead read;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return read;
  std::ifstream in;
  if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
  if (!in.is_open() || !in) {
    read.error = "it cannot be read";
    return read;
  }
  // One byte more than the longest settings file can hold tells a longer one.
  std::string text((kMaxLine + 1) * kMaxLines + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    read.error = "it cannot be read";
    return read;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  return ParseSettings(text);
}

std::string SettingsText(const WindowChoices& c, const std::vector<std::string>& kept) {
  const std::array<std::string, 6> values = Values(c);
  const auto line_of = [&](size_t i) { return std::string(kNames[i]) + " = " + values[i]; };
  std::vector<std::string> out;
  if (kept.empty()) {
    out = {
        "# The window's settings of hunt and aim, kept between runs. Options on the command line",
        "# count for one run and are not written here.", "[window]"};
  }
  std::array<bool, 6> given{};
  bool window = true;
  std::optional<size_t> window_end;  // where the settings it lacks go: after its last line
  if (kept.empty()) window_end = out.size();
  for (const std::string& kept_line : kept) {
    const std::string_view line = Trimmed(kept_line);
    const std::optional<size_t> setting = SettingOf(line);
    if (IsSection(line)) {
      window = line == "[window]";
      out.push_back(kept_line);
    } else if (window && setting) {
      out.push_back(line_of(*setting));
      given[*setting] = true;
    } else {
      out.push_back(kept_line);
      if (!window || line.empty()) continue;
    }
    if (window) window_end = out.size();
  }
  std::vector<std::string> added;
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (!given[i]) added.push_back(line_of(i));
  }
  if (!added.empty() && !window_end) {
    out.push_back("[window]");
    window_end = out.size();
  }
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(window_end.value_or(out.size())),
             added.begin(), added.end());
  std::string text;
  for (const std::string& line : out) text += line + "\n";
  return text;
}

SettingsKeeper::SettingsKeeper(std::filesystem::path file, WindowChoices stored, bool writable,
                               std::string program, std::vector<std::string> kept)
    : file_(std::move(file)),
      stored_(stored),
      writable_(writable && !file_.empty()),
      program_(std::move(program)),
      kept_(std::move(kept)) {}

void SettingsKeeper::Keep(const std::function<void(WindowChoices&)>& change) {
  const std::string before = SettingsText(stored_, kept_);
  change(stored_);
  const std::string text = SettingsText(stored_, kept_);
  if (!writable_ || text == before) return;
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  // A file of many lines of its own, with the settings added, could grow past what is read back.
  std::string error = ParseSettings(text).error;
  if (!error.empty() || !WriteWholeFile(file_, text, &error)) {
    std::fprintf(stderr, "%s: the settings could not be kept in %s: %s\n", program_.c_str(),
                 os::TextOf(file_).c_str(), error.c_str());
    writable_ = false;
  }
}

}  // namespace pc::window
