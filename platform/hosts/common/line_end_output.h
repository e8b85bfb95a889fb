// The programs' console text as it goes to the host's terminal: an output stream that remembers
// whether the last character written ended a line, so that when a program ends on a line left
// open (hunt's start second) the host can end it before the shell's prompt follows.
#pragma once

#include <ostream>
#include <streambuf>

namespace pc::host {

class LineEndOutput : private std::streambuf, public std::ostream {
 public:
  explicit LineEndOutput(std::ostream& terminal) : std::ostream(this), out_(terminal) {}

  // Writes a line end if text was written and the last of it was not one.
  void EndOpenLine() {
    if (open_line_) overflow('\n');
    flush();
  }

 private:
  using Traits = std::streambuf::traits_type;

  std::streambuf::int_type overflow(std::streambuf::int_type c) override {
    if (Traits::eq_int_type(c, Traits::eof())) return Traits::not_eof(c);
    open_line_ = Traits::to_char_type(c) != '\n';
    out_.put(Traits::to_char_type(c));
    return c;
  }
  int sync() override {
    out_.flush();
    return out_ ? 0 : -1;
  }

  std::ostream& out_;
  bool open_line_ = false;
};

}  // namespace pc::host
