// The wasm entry of a video made in the browser: the record the worker hands over is run headless,
// in virtual time, as pcrun runs it, and its frames and sound go out to the worker (video_host.h).
#pragma once

#include <functional>
#include <string>

#include "platform/machine/machine.h"

namespace pc::web_video {

// Runs `program` on the record, which ends where the record does, and gives the program's exit
// code (2 when the record cannot be read, which the worker is told).
int MakeVideo(const std::string& program_name, const std::function<void(Machine&)>& program);

}  // namespace pc::web_video
