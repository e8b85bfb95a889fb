#include <array>

#include "hunt/program.h"

namespace hunt {
namespace {

// A beam's four passes: how far right of the corner the first line ends, and the tone after.
struct BeamPass {
  int16_t reach;
  uint16_t hz;  // 0: silence
};

constexpr std::array<BeamPass, 4> kGreenPasses{{{8, 1000}, {8, 2000}, {10, 1000}, {10, 0}}};
constexpr std::array<BeamPass, 4> kBluePasses{{{8, 100}, {8, 200}, {10, 100}, {10, 0}}};

}  // namespace

// A toggle: two calls at the same place hide the crosshair, and CrossBackground then holds the
// square with the crosshair in it.
void Game::DrawCrosshair() {
  GetImage(CrossX, CrossY, static_cast<int16_t>(CrossX + 16), static_cast<int16_t>(CrossY + 16),
           CrossBackground);
  PutImage(CrossX, CrossY, CrossImage1, pc::XORPut);
  PutImage(CrossX, CrossY, CrossImage2, pc::XORPut);
}

void Game::FireGreenBeam() {
  if (GreenBeamReady == 0) return;
  GreenBeamShots = static_cast<int16_t>(GreenBeamShots + 1);
  SetWriteMode(pc::XORPut);
  SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  for (const BeamPass& pass : kGreenPasses) {
    DrawBeamPass(2, pass.reach);
    if (pass.hz == 0) {
      NoSound();
    } else {
      Delay(200);
      Sound(pass.hz);
      Delay(200);
    }
  }
}

// Drawn in whatever line style is in force.
void Game::FireBlueBeam() {
  if (BlueBeamReady == 0) return;
  BlueBeamShots = static_cast<int16_t>(BlueBeamShots + 1);
  SetWriteMode(pc::XORPut);
  for (const BeamPass& pass : kBluePasses) {
    DrawBeamPass(1, pass.reach);
    if (pass.hz == 0) {
      NoSound();
    } else {
      Sound(pass.hz);
    }
  }
}

void Game::DrawBeamPass(uint16_t colour, int16_t reach) {
  SetColor(colour);
  Line(0, 480, static_cast<int16_t>(CrossX + reach), static_cast<int16_t>(CrossY + 8));
  Line(640, 480, static_cast<int16_t>(CrossX + 8), static_cast<int16_t>(CrossY + 8));
  DrawCrosshair();
}

}  // namespace hunt
