/*
 * Turns one key press into one byte, reading a second time when the first code is 0.
 */
#include "aim/program.h"

namespace aim {

uint8_t Practice::ReadKeyCode() {
  while (!KeyPressed()) {
  }
  const uint8_t code = ReadKey();
  return code == 0 ? ReadKey() : code;
}

}  // namespace aim
