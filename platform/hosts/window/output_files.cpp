#include "platform/hosts/window/output_files.h"

#include "platform/hosts/window/numbered_file.h"
#include "platform/machine/screen_picture.h"
#include "platform/support/atomic_file.h"

namespace pc::window {

Written WriteScreenshot(const std::filesystem::path& dir, const std::string& program,
                        const Machine& machine) {
  Written w{NextNumberedFile(dir, program, ".png"), {}};
  if (!WritePng(ComposeScreenPicture(machine), w.file, &w.error) && w.error.empty()) {
    w.error = "not written";
  }
  return w;
}

Written WriteReplay(const std::filesystem::path& dir, const std::string& program,
                    const script::ReplayRecorder& recorder) {
  Written w{NextNumberedFile(dir, program + "-replay", ".txt"), {}};
  if (!WriteWholeFile(w.file, recorder.Script(), &w.error) && w.error.empty()) {
    w.error = "not written";
  }
  return w;
}

}  // namespace pc::window
