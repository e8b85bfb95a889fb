// pcrun's runner with one program of the tests' own, "probe": it uses each service once in a known
// order, so that the end-to-end test sees the script, the console, the mouse, the speaker and the
// screen meet.
#include <stdexcept>

#include "platform/hosts/headless/runner.h"
#include "platform/machine/dos.h"

namespace {

class Probe : public pc::Dos {
 public:
  using Dos::Dos;

  void Main() {
    int16_t driver = pc::Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != pc::grOk) {
      WriteLn("no display");
      Halt(1);
    }
    pc::Registers regs;
    Intr(0x33, regs);
    WriteLn(regs.AX == 0xFFFF ? "mouse" : "no mouse");
    uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
    GetTime(hour, minute, second, hundredths);
    Write(hour);
    Write(":");
    WriteLn(minute);
    SetFillStyle(pc::SolidFill, 4);
    Bar(100, 100, 199, 149);
    for (int i = 0; i < 3; ++i) {
      Write(ReadKey());
      Write(" ");
    }
    WriteLn();
    WriteLn(ReadInteger());
    Delay(250);
    regs.AX = 3;
    Intr(0x33, regs);
    Write(regs.CX);
    Write(" ");
    Write(regs.DX);
    Write(" ");
    WriteLn(regs.BX);
    Sound(440);
    Delay(100);
    NoSound();
    for (;;) Delay(10);
  }
};

}  // namespace

int main(int argc, char** argv) {
  return pc::headless::RunnerMain(
      argc, argv,
      {{"probe", [](pc::Machine& m) { Probe(m).Main(); }},
       // A fault that escapes a program: the runner's last handler says it.
       {"throws", [](pc::Machine&) { throw std::runtime_error("no \x1b[2Jway"); }}});
}
