#include "hunt/program.h"

namespace hunt {

void Game::SpawnTarget() {
  if (TargetVisible == 1) return;
  ClearDevice();
  SetLineStyle(pc::DashedLn, 0, pc::NormWidth);
  Randomize();
  TargetX = static_cast<int16_t>(Random(500));
  TargetY = static_cast<int16_t>(Random(370));
  TargetKind = static_cast<int16_t>(Random(5));
  if (TargetKind >= 1 && TargetKind <= 4) {
    PutImage(TargetX, TargetY, MonsterImages[TargetKind - 1], pc::CopyPut);
    ShownCount = static_cast<int16_t>(ShownCount + 1);
    PictureDrawn = 1;
  }
  // Kind 0 shows the first picture as well, so it comes up twice as often as the others.
  if (PictureDrawn == 0) {
    PutImage(TargetX, TargetY, MonsterImages[0], pc::CopyPut);
    ShownCount = static_cast<int16_t>(ShownCount + 1);
    PictureDrawn = 1;
  }
  PictureDrawn = 0;
  TargetVisible = 1;
  XInRange = 0;
}

// The horizontal test is remembered in XInRange until a hit, a spawn or a blast step, so a later
// shot at the right height but beside the monster still hits.
void Game::CheckHit() {
  ShotFired = 0;
  if (TargetVisible == 1 && TargetX < CrossX && CrossX < static_cast<int16_t>(TargetX + 100)) {
    XInRange = 1;
  }
  if (XInRange != 1) return;
  if (!(TargetY < CrossY && CrossY < static_cast<int16_t>(TargetY + 80))) return;
  ScoreRefX = static_cast<int16_t>(TargetX + 100);
  ScoreRefY = static_cast<int16_t>(TargetY + 100);
  ScoreDX = static_cast<int16_t>(ScoreRefX - CrossX);
  ScoreDY = static_cast<int16_t>(ScoreRefY - CrossY);
  Score = static_cast<int16_t>(Score + ScoreDX + ScoreDY);
  HitCount = static_cast<int16_t>(HitCount + 1);
  TargetVisible = 0;
  XInRange = 0;
  BlastActive = 1;
  BlastX = CrossX;
  BlastY = CrossY;
  BlastRadius = 0;
  DrawCrosshair();
  Sound(2000);
}

}  // namespace hunt
