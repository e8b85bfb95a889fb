#include "tests/helpers/soak_round.h"

namespace pc::testing {

std::string SoakRound(int n) {
  const auto at = [](int v, int lo, int hi) { return std::to_string(lo + v % (hi - lo)); };
  std::string s = "key n\nuntil keywait\n";
  for (int shot = 0; shot < 3; ++shot) {
    const int v = n * 131 + shot * 71;
    s += "mouse " + at(v * 7, 12, 631) + " " + at(v * 13, 12, 472) +
         "\nbuttons 1\nuntil keywait\nbuttons 0\nuntil keywait\n";
  }
  s += "key up left m\nuntil keywait\nkey right space\nuntil keywait\nwait 6000\n";
  s += "key esc\nuntil keywait\nkey c\nuntil delay 1000\nuntil keywait\n";
  s += "mouse " + at(n * 37, 12, 570) + " " + at(n * 53, 12, 420) + "\nuntil keywait\n";
  s += "key down\nuntil keywait\nkey esc\nuntil delay 500\n";
  return s;
}

}  // namespace pc::testing
