// What the window writes at the player's keys: the screen as a numbered PNG and the replay record
// as a numbered pcrun script, in the output folder, each written whole or not at all.
#pragma once

#include <filesystem>
#include <string>

#include "platform/machine/machine.h"
#include "platform/script/replay_recorder.h"

namespace pc::window {

struct Written {
  std::filesystem::path file;
  std::string error;  // empty when written
};

// `program`-NNN.png: the screen as pcrun's shot writes it.
Written WriteScreenshot(const std::filesystem::path& dir, const std::string& program,
                        const Machine& machine);

// `program`-replay-NNN.txt: the record so far.
Written WriteReplay(const std::filesystem::path& dir, const std::string& program,
                    const script::ReplayRecorder& recorder);

}  // namespace pc::window
