// The script language's commands, each declared once, here: the parser takes a line's verb and its
// usage from this table, the replay recorder its verbs, pcrun's --help its rows, and a test checks
// that every one is in pcrun(1) and the README. A new command is a row here, its branch in the
// parser (script.cpp), its case in the player (script_player.cpp) and in WithinDocumentedRanges.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/script/script.h"

namespace pc::script {

// The one command that is not run but read before the run: the time of day at start.
inline constexpr std::string_view kClockVerb = "clock";

struct ScriptCommand {
  std::string_view verb;   // the line's first word
  std::string_view usage;  // the verb and its arguments, as --help shows them
  std::string_view help;   // what it does, lines of --help's width joined by '\n'
};

inline constexpr std::array<ScriptCommand, 10> kScriptCommands{{
    {"wait", "wait MS",
     "let the program run MS ms of emulated time (decimals allowed,\n"
     "to the nanosecond: wait 12.345678)"},
    {"until", "until delay MS",
     "run until the program begins a Delay of exactly MS ms; the next\n"
     "line acts at the start of that wait"},
    {"until", "until keywait", "run until the program looks for a key and finds none waiting"},
    {"key", "key NAME...",
     "put keys into the keyboard buffer: a single character stands for\n"
     "itself (UTF-8 letters are taken in code page 437); names esc\n"
     "enter space backspace tab up down left right home end pgup pgdn\n"
     "ins del f1..f10 alt+a..alt+z; #77 puts the code 77 (#35 is #)"},
    {"type", "type TEXT", "put the characters of the rest of the line, after one blank"},
    {"mouse", "mouse X Y", "move the pointer to screen point X, Y (kept in the driver's range)"},
    {"buttons", "buttons B", "hold mouse buttons: 0 none, 1 left, 2 right, 3 both"},
    {"shot", "shot FILE",
     "write the screen as it shows now as an 8-bit indexed PNG: pixel\n"
     "values are the colour numbers 0-15, the palette what they show\n"
     "(FILE, like --tones, is relative to where pcrun runs; a name\n"
     "with blanks in double quotes: shot \"my shots/a b.png\")"},
    {"close", "close",
     "close the display, as a window's close button: the program ends\n"
     "with exit code 0"},
    {kClockVerb, "clock HH:MM:SS.CC", "only as the first command: the time of day at start"},
}};

// The verb a command's line starts with, as the replay recorder writes it.
std::string_view VerbOf(Command::Kind kind);

// "usage: " and the verb's usages: "usage: until delay MS, or until keywait".
std::string UsageOf(std::string_view verb);

// --help's rows for the commands, a usage and its lines of help each.
std::string ScriptCommandsHelp();

// Whether a parsed command holds what its usage documents (a time in range, a key, a file name):
// the script fuzzer checks every command the parser accepts with it.
bool WithinDocumentedRanges(const Command& command);

}  // namespace pc::script
