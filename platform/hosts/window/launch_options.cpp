#include "platform/hosts/window/launch_options.h"

#include <charconv>
#include <optional>

#include "platform/hosts/window/gamepad_help.h"
#include "platform/hosts/window/host_actions.h"
#include "platform/os/path_text.h"
#include "platform/os/user_folders.h"
#include "platform/script/script.h"
#include "platform/support/escaped_word.h"

namespace pc::window {
namespace {

std::string Usage(std::string_view program) {
  const std::string p(program);
  return "Usage: " + p +
         " [options]\n"
         "Runs " +
         p +
         " in a window on the simulated PC.\n"
         "\n"
         "Options:\n"
         "  --dir FOLDER     the program's current folder (default: the game's pictures)\n"
         "  --out FOLDER     where screenshots and replay records go (default: the current\n"
         "                   folder)\n"
         "  --fullscreen     start full screen\n"
         "  --scale N        the window's size: N times 640x480 (1-8)\n"
         "  --fit            scale the picture to fill the window at 4:3, sharp to the largest\n"
         "                   whole multiple and smooth beyond\n"
         "  --integer        scale the picture by whole numbers only (the default in a window)\n"
         "  --mute           start with the sound off\n"
         "  --volume N       the sound's volume, 0-100 (default 100)\n"
         "  --pause-unfocused\n"
         "                   pause while another window has the focus\n"
         "  --clock HH:MM:SS.CC\n"
         "                   the time of day at start (default: the host's)\n"
         "  --replay FILE    show a replay record (an F12 record or a page's saved replay) at\n"
         "                   its own speed; a key or a button of yours takes over there\n"
         "  --resume FILE    run a replay record through unseen, as fast as it goes, then play\n"
         "                   on from its end\n"
         "  --help           this text\n"
         "  --version        the version\n"
         "\n"
         "Every option counts for this run only and none is kept. The window keeps the choices\n"
         "made with its keys, and its size, in " +
         std::string(os::kSettingsFileSaid) +
         ".\n"
         "\n"
         "Keys of the window (the program never sees them):\n" +
         window::HostKeysHelp(program) +
         "\n"
         "Gamepads (any number, plugged in at any time):\n" +
         window::GamepadHelp(program);
}

}  // namespace

std::optional<int> WholeNumberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

CommandLine ParseCommandLine(std::string_view program, std::span<const std::string> args) {
  CommandLine line;
  const std::string p(program);
  const auto fail = [&](const std::string& message) {
    line.action = CommandLine::Action::Error;
    line.message = p + ": " + message + " (" + p + " --help tells the options)";
    return line;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const bool takes_value = name == "--dir" || name == "--out" || name == "--scale" ||
                             name == "--volume" || name == "--clock" || name == "--replay" ||
                             name == "--resume";
    if (takes_value && !value) {
      if (i + 1 >= args.size()) return fail("option " + EscapedWord(name) + " needs a value");
      value = args[++i];
    } else if (!takes_value && value) {
      return fail("option " + EscapedWord(name) + " takes no value");
    }
    if (name == "--help" || name == "-h") {
      line.action = CommandLine::Action::Help;
      line.message = Usage(program);
      return line;
    }
    if (name == "--version") {
      line.action = CommandLine::Action::Version;
      line.message = p + " (ZUVMEKO) " ZUVMEKO_VERSION "\n";
      return line;
    }
    ChoicesNamed& choices = line.options.choices;
    if (name == "--fullscreen") {
      choices.fullscreen = true;
    } else if (name == "--mute") {
      choices.mute = true;
    } else if (name == "--fit" || name == "--integer") {
      choices.scaling = name == "--fit" ? host::Scaling::Fit : host::Scaling::Whole;
    } else if (name == "--pause-unfocused") {
      choices.pause_unfocused = true;
    } else if (name == "--dir" || name == "--out") {
      if (value->empty()) return fail("option " + name + " needs a folder");
      (name == "--dir" ? line.options.dir : line.options.out_dir) = os::PathOf(*value);
    } else if (name == "--scale") {
      const auto scale = WholeNumberIn(*value, 1, 8);
      if (!scale)
        return fail("option --scale takes a number from 1 to 8, not '" + EscapedWord(*value) + "'");
      choices.scale = *scale;
    } else if (name == "--volume") {
      const auto volume = WholeNumberIn(*value, 0, 100);
      if (!volume)
        return fail("option --volume takes a number from 0 to 100, not '" + EscapedWord(*value) +
                    "'");
      choices.volume = *volume;
    } else if (name == "--clock") {
      line.options.clock = script::ParseClock(*value);
      if (!line.options.clock) {
        return fail("option --clock takes a time of day as HH:MM:SS.CC, not '" +
                    EscapedWord(*value) + "'");
      }
    } else if (name == "--replay" || name == "--resume") {
      if (value->empty()) return fail("option " + name + " needs a record's file name");
      if (!line.options.record.empty()) return fail("give one record, to watch or to resume");
      line.options.record = os::PathOf(*value);
      line.options.resume = name == "--resume";
    } else {
      return fail("unknown option '" + EscapedWord(args[i]) + "'");
    }
  }
  if (!line.options.record.empty() && line.options.clock) {
    return fail("option --clock cannot be given with a record, which starts at its own time");
  }
  return line;
}

}  // namespace pc::window
