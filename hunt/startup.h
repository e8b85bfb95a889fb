// Graphics start-up: registers the in-memory driver and font and opens 640x480x16, or ends the
// program with its console line and exit code 1, 2 or 3.
#pragma once

#include <cstdint>

#include "platform/machine/dos.h"

namespace hunt {

class Startup : private pc::Dos {
 public:
  explicit Startup(pc::Machine& m) : Dos(m) {}

  void StartGraphics();

 private:
  int16_t GraphDriver = 0;
  int16_t GraphMode = 0;
};

}  // namespace hunt
