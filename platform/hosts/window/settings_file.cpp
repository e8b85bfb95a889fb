#include "platform/hosts/window/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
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

}  // namespace

std::filesystem::path SettingsPath() {
  const std::filesystem::path folder = os::SettingsFolder();
  return folder.empty() ? folder : folder / "settings.ini";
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
  // A settings file is a few lines: anything longer is not one.
  constexpr size_t kMaxLine = 200;
  constexpr int kMaxLines = 100;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string_view text = Trimmed(line);
    const size_t eq = text.find('=');
    std::string why;
    if (number > kMaxLines || line.size() > kMaxLine) {
      why = "too long for a settings file";
    } else if (text.empty() || text[0] == '#' || text[0] == ';' || text == "[window]") {
      continue;
    } else if (eq == std::string_view::npos) {
      why = "not a line \"name = value\"";
    } else {
      why = TakeLine(Trimmed(text.substr(0, eq)), Trimmed(text.substr(eq + 1)), read.choices);
    }
    if (!why.empty()) {
      read.error = "line " + std::to_string(number) + ": " + why;
      read.choices = {};
      return read;
    }
  }
  if (in.bad()) {
    read.error = "it cannot be read";
    read.choices = {};
  }
  return read;
}

std::string SettingsText(const WindowChoices& c) {
  const auto yes = [](bool on) { return on ? "yes" : "no"; };
  std::ostringstream out;
  out << "# The window's settings of hunt and aim, kept between runs. Options on the command line\n"
         "# count for one run and are not written here.\n"
         "[window]\n"
      << "scale = " << (c.scale > 0 ? std::to_string(c.scale) : "auto") << "\n"
      << "scaling = "
      << (!c.scaling                         ? "auto"
          : *c.scaling == host::Scaling::Fit ? "fit"
                                             : "whole")
      << "\n"
      << "volume = " << c.volume << "\n"
      << "mute = " << yes(c.mute) << "\n"
      << "fullscreen = " << yes(c.fullscreen) << "\n"
      << "pause_unfocused = " << yes(c.pause_unfocused) << "\n";
  return out.str();
}

SettingsKeeper::SettingsKeeper(std::filesystem::path file, WindowChoices stored, bool writable,
                               std::string program)
    : file_(std::move(file)),
      stored_(stored),
      writable_(writable && !file_.empty()),
      program_(std::move(program)) {}

void SettingsKeeper::Keep(const std::function<void(WindowChoices&)>& change) {
  const std::string before = SettingsText(stored_);
  change(stored_);
  const std::string text = SettingsText(stored_);
  if (!writable_ || text == before) return;
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string error;
  if (!WriteWholeFile(file_, text, &error)) {
    std::fprintf(stderr, "%s: the settings could not be kept in %s: %s\n", program_.c_str(),
                 os::TextOf(file_).c_str(), error.c_str());
    writable_ = false;
  }
}

}  // namespace pc::window
