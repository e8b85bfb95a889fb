// A number chosen without a keyboard where the program reads a typed line (aim's length): the
// player steps it up and down, the host says it in its own words (the title, a panel), and once
// chosen it is typed to the program as its digits and Enter, the keys a typist would press, so
// that the run and its record hold nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace pc::host {

class NumberEntry {
 public:
  static constexpr int kFirst = 300;  // what aim makes of an answer of 0 too

  int value() const { return value_; }
  // Adds `by`, held within 1 and 9999.
  void Step(int by);
  // The key codes that type the number and end the line.
  std::string Typed() const { return std::to_string(value_) + '\r'; }

 private:
  int value_ = kFirst;
};

}  // namespace pc::host
