// The record of a window run's input, stamped with the emulated time it was handed to the machine,
// written as a pcrun script: replaying it gives the same screens. Screenshots taken during the run
// are shot lines at their moment ("shot FILE"), so that the replay writes the same pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/types.h"

namespace pc::script {

class ReplayRecorder {
 public:
  // `program` and `host` ("window", "page") are named in the script's first line, a comment that
  // pcrun skips and by which a page knows another program's replay.
  ReplayRecorder(TimeOfDay start, std::string program, std::string host)
      : start_(start), program_(std::move(program)), host_(std::move(host)) {}

  // The machine's first yield: a replay's script starts there, so the first wait counts from it.
  void Begin(int64_t at_ns) { origin_ns_ = at_ns; }
  void Input(int64_t at_ns, const InputEvent& event);
  void Screenshot(int64_t at_ns, const std::string& file);

  // The script: its first line "# replay of PROGRAM, recorded in the HOST; ...", a clock line, then
  // wait lines for the time between entries and one line each; with `end_ns`, a last wait up to
  // it, so that the script lasts as long as the run has so far.
  std::string Script(std::optional<int64_t> end_ns = std::nullopt) const;

 private:
  struct Entry {
    int64_t at_ns = 0;
    InputEvent event;
    std::string shot;  // a screenshot's file name; empty for input
  };

  TimeOfDay start_;
  std::string program_;
  std::string host_;
  int64_t origin_ns_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace pc::script
