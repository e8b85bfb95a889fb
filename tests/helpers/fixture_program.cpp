/*
 * Drives the emulated machine through its DOS, graphics and mouse calls in one of three modes.
 * Tones mode returns before touching the display. The other two share one path: reset the mouse,
 * open graphics, draw the stripes, loop until Escape, then close graphics before writing text.
 * Play keeps the last marker position and button state in locals, so it redraws the marker just
 * when a poll differs.
 */
#include "tests/helpers/fixture_program.h"

#include "platform/machine/dos.h"

namespace window_fixture {
namespace {

class Fixture : public pc::Dos {
 public:
  explicit Fixture(pc::Machine& m) : Dos(m) {}

  void Run(Mode mode) {
    if (mode == Mode::Tones) {
      PlayTones();
      return;
    }
    // The driver is reset before the window opens, so that a pointer moved into the window as soon
    // as it shows is not sent back to the centre.
    pc::Registers regs;
    Intr(0x33, regs);
    int16_t driver = pc::Detect, graph_mode = 0;
    InitGraph(driver, graph_mode, "");
    if (GraphResult() != pc::grOk) {
      WriteLn("no display");
      Halt(3);
    }
    DrawStripes();
    // ReadKey is reached once a key is waiting, so the loop goes on delaying instead of blocking
    // there; keys other than Escape are read and dropped.
    if (mode == Mode::Delay) {
      while (!(KeyPressed() && ReadKey() == 27)) Delay(10);
    } else {
      Play();
    }
    CloseGraph();
    WriteLn("bye");
    WriteLn(ReadKey());
  }

 private:
  void PlayTones() {
    Sound(1000);
    Delay(300);
    Sound(2000);
    Delay(300);
    Sound(1000);
    Delay(300);
    NoSound();
    Delay(200);
  }

  void DrawStripes() {
    for (uint16_t c = 0; c < 16; ++c) {
      SetFillStyle(pc::SolidFill, c);
      Bar(static_cast<int16_t>(c * kStripeWidth), 0,
          static_cast<int16_t>(c * kStripeWidth + kStripeWidth - 1), kStripeHeight - 1);
    }
  }

  void Play() {
    pc::Registers regs;
    // Starting at -1 makes the first poll count as a change, which draws the first marker.
    int x = -1, y = -1, buttons = -1, key_bars = 0;
    for (;;) {
      regs.AX = 3;
      Intr(0x33, regs);
      if (regs.CX != x || regs.DX != y || regs.BX != buttons) {
        SetFillStyle(pc::SolidFill, 0);
        Bar(static_cast<int16_t>(x), static_cast<int16_t>(y),
            static_cast<int16_t>(x + kMarkerSize - 1), static_cast<int16_t>(y + kMarkerSize - 1));
        // The old marker was wiped to black and may have lain on the stripes, so they are repaired
        // here, before the new marker is drawn over them.
        DrawStripes();
        x = regs.CX;
        y = regs.DX;
        buttons = regs.BX;
        SetFillStyle(pc::SolidFill, buttons != 0 ? kHeldColour : kMarkerColour);
        Bar(static_cast<int16_t>(x), static_cast<int16_t>(y),
            static_cast<int16_t>(x + kMarkerSize - 1), static_cast<int16_t>(y + kMarkerSize - 1));
      }
      if (!KeyPressed()) continue;
      uint8_t key = ReadKey();
      if (key == 27) return;
      // An extended key arrives as 0 and then a second code. Up gives 0, 72, so its bar has colour
      // 72 % 16 = 8.
      if (key == 0) key = ReadKey();
      switch (key) {
        case 't':
          PlayTones();
          break;
        case 'p':
          SetPalette(1, 4);
          break;
        case 'c':
          regs.AX = 1;
          Intr(0x33, regs);
          break;
        case 'h': {  // a bar in the colour of the hundredths the key was read at
          uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
          GetTime(hour, minute, second, hundredths);
          SetFillStyle(pc::SolidFill, hundredths % 16);
          Bar(static_cast<int16_t>(key_bars * 20), kKeyBarY - 20,
              static_cast<int16_t>(key_bars * 20 + 15), kKeyBarY - 5);
          // Both kinds of bar share this counter, so columns follow key order. Slot 31 covers x =
          // 620 to 635; the next bar starts again at 0.
          key_bars = (key_bars + 1) % 32;
          break;
        }
        case 'w':
          // Mouse function 4 moves the pointer to (100, 300); the next poll sees it as an ordinary
          // move.
          regs.AX = 4;
          regs.CX = 100;
          regs.DX = 300;
          Intr(0x33, regs);
          break;
        default:
          SetFillStyle(pc::SolidFill, key % 16);
          Bar(static_cast<int16_t>(key_bars * 20), kKeyBarY,
              static_cast<int16_t>(key_bars * 20 + 15), kKeyBarY + 15);
          key_bars = (key_bars + 1) % 32;
          break;
      }
    }
  }
};

}  // namespace

void Main(pc::Machine& machine, Mode mode) {
  Fixture(machine).Run(mode);
}

}  // namespace window_fixture
