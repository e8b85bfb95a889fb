// The picture loader over arbitrary files, held in the machine's folder in memory: every input ends
// in a picture, a message, or the stop with 100 (file too short) or 203 (no heap for a row); never
// a crash, a hang or a stray read. A file shorter than its header is always the stop 100, and a
// painting that ends has given its row buffer back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hunt/bitmap.h"
#include "hunt/startup.h"
#include "platform/hosts/headless/session.h"
#include "platform/parts/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeaderBytes = 54;
  pc::headless::Options options;
  options.machine.folder.emplace().files["pic.bmp"] =
      std::string(reinterpret_cast<const char*>(data), size);
  options.machine.heap_bytes = 64 * 1024;
  pc::headless::Session session(std::move(options), pc::script::Script{});
  const int code = session.Run([](pc::Machine& m) {
    hunt::Startup(m).StartGraphics();
    hunt::Bitmap bitmap(m);
    bitmap.ShowBitmapFixed("pic.bmp");
    bitmap.ShowBitmapCentred("PIC.BMP");
  });
  if (code != 0 && code != 100 && code != 203) __builtin_trap();
  if (size < kHeaderBytes && code != 100) __builtin_trap();
  if (code == 0 && session.machine().heap.Used() != 0) __builtin_trap();
  return 0;
}
