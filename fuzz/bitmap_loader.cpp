// The picture loader over arbitrary files: every input ends in a picture, a message, or the stop
// with 100 (file too short) or 203 (no heap for a row); never a crash, a hang or a stray read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hunt/bitmap.h"
#include "hunt/startup.h"
#include "platform/headless/session.h"

namespace {

std::filesystem::path ScratchDir() {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("fuzz_bitmap_loader_" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path dir = ScratchDir();
  {
    std::ofstream out(dir / "pic.bmp", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pc::headless::Options options;
  options.machine.dir = dir;
  options.machine.heap_bytes = 64 * 1024;
  pc::headless::Session session(options, pc::headless::Script{});
  const int code = session.Run([](pc::Machine& m) {
    hunt::Startup(m).StartGraphics();
    hunt::Bitmap bitmap(m);
    bitmap.ShowBitmapFixed("pic.bmp");
    bitmap.ShowBitmapCentred("pic.bmp");
  });
  if (code != 0 && code != 100 && code != 203) std::abort();
  return 0;
}
