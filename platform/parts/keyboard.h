// The BIOS keyboard buffer: a type-ahead queue of key codes. An extended key is two codes, 0 and
// its scan code. Backends put codes in through Machine::Post; the programs take them with
// KeyPressed and ReadKey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

class Machine;

class Keyboard {
 public:
  explicit Keyboard(Machine& m) : m_(m) {}

  // Polls: true when a code is waiting. Does not take it.
  bool KeyPressed();
  // Takes one code, waiting (in emulated time) until one is there.
  uint8_t ReadKey();

  // Called by the machine when an input event is delivered.
  void Push(uint8_t code);
  bool Empty() const { return buffer_.empty(); }
  size_t Waiting() const { return buffer_.size(); }

 private:
  Machine& m_;
  std::deque<uint8_t> buffer_;
};

}  // namespace pc
