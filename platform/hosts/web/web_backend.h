// The browser backend: the screen on a canvas, keys and the pointer from the page, the speaker
// through Web Audio, paced in real time. As in the window, everything happens inside Yield: the
// page's queued input is taken, a frame is handed over when the page can show one, and while the
// emulated clock is ahead the program's stack is put aside and the browser gets its turn
// (Asyncify), so the page stays responsive without threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/common/real_time_core.h"
#include "platform/hosts/common/real_time_host.h"
#include "platform/hosts/common/run_input.h"
#include "platform/hosts/common/stick_pointer.h"
#include "platform/hosts/web/page_picture.h"
#include "platform/hosts/web/replay_reading.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/machine/types.h"
#include "platform/script/script.h"

namespace pc::web {

// A replay to play as a run's input; its shot lines download their pictures only when `shots`
// (the player was asked).
struct PageReplay {
  script::Script script;
  bool shots = false;
  int rate = 1;  // watched at this many times real time; 0 to its end at once, unseen
};

class WebBackend final : public Backend, host::RealTimeHost {
 public:
  // `replay`: played as the run's input; a key or a button of the player's ends it at that moment,
  // and the player's input counts from there.
  // `scaling`: the player's choice of picture size, none for the one that suits the area.
  WebBackend(std::string program_name, TimeOfDay start, std::optional<PageReplay> replay,
             std::optional<host::Scaling> scaling);

  void Yield(Machine& machine, YieldReason why, uint32_t ms) override;
  bool OpenDisplay(Machine& machine) override;
  void ToneChanged(int64_t at_ns, uint16_t hz) override;

  // After the run: a replay opened during it, which ended it, to be played next.
  std::optional<PageReplay> TakeReplay() { return std::exchange(next_replay_, {}); }
  // After the run: the player asked to play anew during it, which ended it.
  bool TakeRestart() { return std::exchange(restart_, false); }
  bool DisplayOpened() const { return display_opened_; }
  std::optional<host::Scaling> ChosenScaling() const { return picture_.scaling(); }

  // After the program has ended: shows the last frame and waits until the player starts it again;
  // gives the replay to play when one was opened instead.
  std::optional<PageReplay> AwaitRestart(const Machine& machine);

 private:
  // What the core asks of the page.
  int64_t Now() override;
  void Pump(Machine& machine) override { Pump(&machine); }
  void Wait(Machine& machine, int64_t ns, bool wake_on_input) override;
  bool Interrupted() const override { return next_replay_ || restart_; }
  bool FrameWanted() override;
  bool Present(const Machine& machine) override;
  void Shot(const script::Command& shot, const Machine& machine) override;
  void ReplayEnded() override;

  void Pump(Machine* machine);
  void HandleKey(const std::string& text, int32_t modifiers);
  void HandlePointer(int x, int y);
  void Sleep(double ms, bool wake_on_input);
  void WriteScreenshot(const Machine& machine);
  void WriteReplay();
  void OpenReplay(std::string text, bool shots);
  void ReadReplay();
  void WatchAt(int rate);

  std::string name_;
  host::RunInput input_;
  host::RealTimeCore core_;
  bool replay_shots_ = false;             // the shots of the replay being played are downloaded
  int watch_rate_ = 1;                    // the player's choice of speed for watching a replay
  std::optional<ReplayReading> reading_;  // an opened replay's script, read a piece a turn
  bool reading_shots_ = false;
  bool read_this_turn_ = false;
  std::optional<PageReplay> next_replay_;
  bool restart_ = false;
  bool display_opened_ = false;
  bool line_read_ = false;  // the program read a typed line at the last pump, as the page knows

  PagePicture picture_;
  host::StickPointer pad_pointer_;
  int screenshots_ = 0;  // each kind of download is numbered on its own
  int replays_ = 0;
};

}  // namespace pc::web
