#include "tools/artgen/game_art.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/hosts/headless/session.h"
#include "platform/machine/dos.h"
#include "platform/machine/screen_picture.h"
#include "platform/parts/video.h"
#include "tools/bitmap_file.h"

namespace tools {
namespace {

// The standard VGA colours, black all zero, so that black is the pictures' key colour.
const Palette kStandardPalette = pc::DefaultColours();

// Colour numbers of the title palette.
namespace title {
constexpr uint16_t kNight = 1, kDusk = 2, kEmber = 4, kHaze = 5, kOrange = 6, kRed = 7;
constexpr uint16_t kShadow = 8, kMoon = 9, kHill = 10, kGold = 12, kFlame = 13, kEyes = 14;
}  // namespace title

// A small repeatable number source for stars and fur.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed) {}
  int Next(int n) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_;
};

class Artist : private pc::Dos {
 public:
  explicit Artist(pc::Machine& m) : Dos(m) {}

  void Open() {
    RegisterBGIdriver(&pc::EgaVgaDriver);
    int16_t driver = pc::VGA;
    int16_t mode = pc::VGAHi;
    InitGraph(driver, mode, "");
  }

  void UsePalette(const Palette& palette) {
    for (int16_t i = 0; i < 16; ++i) {
      const pc::Rgb8 c = palette[static_cast<size_t>(i)];
      SetRGBPalette(i, c.r / 4, c.g / 4, c.b / 4);
      SetPalette(static_cast<uint16_t>(i), i);
    }
  }

  void Clear() {
    SetBkColor(0);
    ClearDevice();
  }

  // Monsters, each in a 150x100 box with its top-left corner at (ox, oy).
  void DrawGorb(int ox, int oy);
  void DrawKrakk(int ox, int oy);
  void DrawOmmo(int ox, int oy);
  void DrawVesper(int ox, int oy);

  void DrawTitle();
  void DrawMenu();
  void DrawCredits();

  const pc::Video& Screen() { return machine().video; }
  pc::Machine& Host() { return machine(); }

 private:
  static int16_t I(int v) { return static_cast<int16_t>(v); }

  void Poly(uint16_t fill, uint16_t outline, std::initializer_list<pc::PointType> points) {
    SetFillStyle(pc::SolidFill, fill);
    SetColor(outline);
    FillPoly(static_cast<uint16_t>(points.size()), std::data(points));
  }
  void Blob(int x, int y, int rx, int ry, uint16_t fill, uint16_t outline) {
    SetFillStyle(pc::SolidFill, fill);
    SetColor(outline);
    FillEllipse(I(x), I(y), static_cast<uint16_t>(rx), static_cast<uint16_t>(ry));
  }
  void Blob(int x, int y, int rx, int ry, uint16_t colour) { Blob(x, y, rx, ry, colour, colour); }
  void Box(int x1, int y1, int x2, int y2, uint16_t colour) {
    SetFillStyle(pc::SolidFill, colour);
    Bar(I(x1), I(y1), I(x2), I(y2));
  }
  void Stroke(int x1, int y1, int x2, int y2, uint16_t colour, bool thick) {
    SetColor(colour);
    SetLineStyle(pc::SolidLn, 0, thick ? pc::ThickWidth : pc::NormWidth);
    Line(I(x1), I(y1), I(x2), I(y2));
    SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  }
  void Text(int x, int y, uint16_t size, uint16_t colour, std::string_view text) {
    SetTextStyle(pc::DefaultFont, pc::HorizDir, size);
    SetColor(colour);
    OutTextXY(I(x), I(y), text);
  }
  // An eye: white, an iris and a pupil, looking a little to the left.
  void Eye(int x, int y, int r, uint16_t iris) {
    Blob(x, y, r, r, 15, 0);
    Blob(x - r / 4, y + r / 6, r / 2 + 1, r / 2 + 1, iris, 0);
    Blob(x - r / 4, y + r / 6, r / 4 + 1, r / 4 + 1, 0);
    PutPixel(I(x - r / 4 - 1), I(y), 15);
  }
  // Triangular teeth pointing down (dir 1) or up (dir -1) along a jaw line.
  void Teeth(int x1, int x2, int y, int count, int length, int dir) {
    const int step = (x2 - x1) / count;
    for (int i = 0; i < count; ++i) {
      const int a = x1 + i * step;
      Poly(15, 7, {{I(a), I(y)}, {I(a + step), I(y)}, {I(a + step / 2), I(y + dir * length)}});
    }
  }
  // Every `step`-th pixel of a checkerboard in the colour, for soft bands of sky.
  void Dither(int x1, int y1, int x2, int y2, uint16_t colour, int step) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1 + (y % 2) * step / 2; x <= x2; x += step) {
        PutPixel(I(x), I(y), colour);
      }
    }
  }
  void Stars(Scatter& scatter, int count, int x1, int y1, int x2, int y2, uint16_t colour,
             int keep_x1, int keep_y1, int keep_x2, int keep_y2) {
    for (int i = 0; i < count; ++i) {
      const int x = x1 + scatter.Next(x2 - x1);
      const int y = y1 + scatter.Next(y2 - y1);
      if (x >= keep_x1 && x <= keep_x2 && y >= keep_y1 && y <= keep_y2) continue;
      PutPixel(I(x), I(y), colour);
      if (i % 9 == 0) {
        PutPixel(I(x + 1), I(y), colour);
        PutPixel(I(x), I(y + 1), colour);
        PutPixel(I(x - 1), I(y), colour);
        PutPixel(I(x), I(y - 1), colour);
      }
    }
  }
};

// A green ogre: horns, a wide toothy grin and two angry eyes.
void Artist::DrawGorb(int ox, int oy) {
  auto P = [&](int x, int y) { return pc::PointType{I(ox + x), I(oy + y)}; };
  Poly(7, 0, {P(14, 34), P(0, 0), P(36, 20)});
  Poly(7, 0, {P(118, 20), P(149, 2), P(136, 36)});
  Blob(ox + 75, oy + 55, 72, 44, 2, 0);
  Blob(ox + 58, oy + 26, 50, 24, 2);
  Blob(ox + 75, oy + 62, 56, 32, 10, 2);
  Poly(2, 2, {P(6, 24), P(40, 6), P(60, 40), P(10, 60)});
  Stroke(ox + 26, oy + 20, ox + 60, oy + 32, 0, true);
  Stroke(ox + 90, oy + 32, ox + 122, oy + 20, 0, true);
  Eye(ox + 46, oy + 40, 14, 4);
  Eye(ox + 104, oy + 40, 14, 4);
  Poly(0, 0, {P(28, 62), P(122, 62), P(108, 88), P(42, 88)});
  Blob(ox + 75, oy + 82, 24, 6, 4);
  Teeth(ox + 30, ox + 120, oy + 62, 8, 10, 1);
  Teeth(ox + 44, ox + 106, oy + 88, 6, 8, -1);
  Blob(ox + 62, oy + 52, 3, 2, 0);
  Blob(ox + 88, oy + 52, 3, 2, 0);
}

// A red crab-devil: two big claws, eyes on stalks and a mouth of fangs.
void Artist::DrawKrakk(int ox, int oy) {
  auto P = [&](int x, int y) { return pc::PointType{I(ox + x), I(oy + y)}; };
  Stroke(ox + 54, oy + 30, ox + 44, oy + 10, 12, true);
  Stroke(ox + 84, oy + 30, ox + 94, oy + 10, 12, true);
  Poly(4, 0, {P(8, 50), P(30, 14), P(70, 6), P(112, 14), P(136, 50), P(116, 92), P(24, 92)});
  Blob(ox + 72, oy + 52, 50, 32, 4, 12);
  Blob(ox + 18, oy + 30, 18, 26, 12, 0);
  Poly(0, 0, {P(0, 10), P(18, 28), P(4, 40)});
  Blob(ox + 128, oy + 30, 18, 26, 12, 0);
  Poly(0, 0, {P(149, 10), P(130, 28), P(147, 40)});
  Eye(ox + 44, oy + 12, 10, 14);
  Eye(ox + 96, oy + 12, 10, 14);
  Eye(ox + 70, oy + 40, 12, 2);
  Poly(0, 12, {P(34, 60), P(110, 60), P(96, 84), P(48, 84)});
  Teeth(ox + 36, ox + 108, oy + 60, 6, 16, 1);
  Teeth(ox + 50, ox + 94, oy + 84, 4, 9, -1);
  for (int i = 0; i < 4; ++i) {
    Stroke(ox + 30 + i * 4, oy + 86, ox + 10 + i * 6, oy + 99, 12, true);
    Stroke(ox + 114 - i * 4, oy + 86, ox + 134 - i * 6, oy + 99, 12, true);
  }
}

// A purple cyclops: spikes all round, one huge eye and a jagged maw.
void Artist::DrawOmmo(int ox, int oy) {
  auto P = [&](int x, int y) { return pc::PointType{I(ox + x), I(oy + y)}; };
  for (int i = 0; i < 7; ++i) {
    const int x = 4 + i * 21;
    Poly(13, 0, {P(x, 18), P(x + 8, 0), P(x + 18, 18)});
  }
  Poly(5, 0, {P(0, 30), P(8, 14), P(142, 14), P(149, 30), P(149, 72), P(0, 72)});
  Blob(ox + 75, oy + 52, 74, 42, 5);
  for (int i = 0; i < 6; ++i) {
    const int x = 10 + i * 25;
    Poly(5, 13, {P(x, 80), P(x + 14, 80), P(x + 4, 99)});
  }
  Blob(ox + 60, oy + 38, 30, 24, 15, 0);
  Blob(ox + 54, oy + 40, 16, 16, 11, 0);
  Blob(ox + 54, oy + 40, 8, 12, 0);
  PutPixel(I(ox + 50), I(oy + 34), 15);
  PutPixel(I(ox + 51), I(oy + 34), 15);
  Poly(0, 13, {P(20, 70), P(130, 70), P(116, 90), P(34, 90)});
  Teeth(ox + 22, ox + 128, oy + 70, 9, 12, 1);
  Teeth(ox + 36, ox + 114, oy + 90, 6, 9, -1);
  Blob(ox + 118, oy + 40, 10, 8, 13, 0);
  Blob(ox + 118, oy + 40, 4, 4, 0);
}

// A winged beast of the night: bat wings, three burning eyes, claws and fangs.
void Artist::DrawVesper(int ox, int oy) {
  auto P = [&](int x, int y) { return pc::PointType{I(ox + x), I(oy + y)}; };
  Poly(8, 7,
       {P(0, 4), P(40, 10), P(60, 24), P(90, 24), P(110, 10), P(149, 4), P(140, 40), P(149, 76),
        P(124, 66), P(112, 86), P(92, 70), P(58, 70), P(38, 86), P(26, 66), P(0, 76), P(10, 40)});
  Stroke(ox + 8, oy + 6, ox + 58, oy + 40, 7, false);
  Stroke(ox + 4, oy + 74, ox + 58, oy + 50, 7, false);
  Stroke(ox + 142, oy + 6, ox + 92, oy + 40, 7, false);
  Stroke(ox + 146, oy + 74, ox + 92, oy + 50, 7, false);
  Poly(6, 0, {P(46, 14), P(56, 0), P(64, 20)});
  Poly(6, 0, {P(86, 20), P(94, 0), P(104, 14)});
  Blob(ox + 75, oy + 52, 36, 40, 6, 0);
  Blob(ox + 75, oy + 36, 30, 22, 6);
  Blob(ox + 75, oy + 74, 22, 16, 4, 0);
  for (int i = 0; i < 3; ++i) {
    SetColor(6);
    Ellipse(I(ox + 75), I(oy + 60 + i * 8), 200, 340, 20, 6);
  }
  Blob(ox + 58, oy + 32, 9, 7, 12, 0);
  Blob(ox + 92, oy + 32, 9, 7, 12, 0);
  Blob(ox + 75, oy + 20, 7, 6, 12, 0);
  Blob(ox + 58, oy + 33, 2, 4, 0);
  Blob(ox + 92, oy + 33, 2, 4, 0);
  Blob(ox + 75, oy + 21, 2, 3, 0);
  Poly(0, 0, {P(56, 50), P(94, 50), P(75, 66)});
  Poly(15, 7, {P(60, 50), P(66, 50), P(63, 64)});
  Poly(15, 7, {P(84, 50), P(90, 50), P(87, 64)});
  for (int i = 0; i < 3; ++i) {
    Poly(15, 7, {P(46 + i * 6, 88), P(50 + i * 6, 88), P(46 + i * 6, 99)});
    Poly(15, 7, {P(94 + i * 6, 88), P(98 + i * 6, 88), P(98 + i * 6, 99)});
  }
}

// Night over the hills: a moon, stars, watching eyes and the word ZUVMEKO in fire.
void Artist::DrawTitle() {
  using namespace title;
  Box(0, 0, 639, 479, kNight);
  Dither(0, 190, 639, 250, kDusk, 4);
  Dither(0, 250, 639, 290, kDusk, 2);
  Box(0, 290, 639, 330, kDusk);
  Dither(0, 330, 639, 350, kHaze, 2);
  Box(0, 350, 639, 479, kHaze);
  Scatter scatter(1993);
  Stars(scatter, 260, 0, 0, 640, 300, 15, 60, 90, 600, 250);
  Blob(540, 70, 42, 42, kMoon, kMoon);
  Blob(526, 60, 8, 7, 15);
  Blob(556, 86, 6, 5, 15);
  Poly(kHill, kHill,
       {{0, 380},
        {70, 340},
        {160, 370},
        {260, 330},
        {360, 372},
        {470, 336},
        {560, 360},
        {639, 330},
        {639, 479},
        {0, 479}});
  Poly(0, 0,
       {{0, 430},
        {120, 400},
        {230, 424},
        {330, 398},
        {440, 420},
        {540, 396},
        {639, 418},
        {639, 479},
        {0, 479}});
  for (int i = 0; i < 6; ++i) {
    const int x = 50 + i * 104;
    const int y = 440 + (i % 2) * 12;
    Blob(x, y, 5, 3, kEyes);
    Blob(x + 18, y, 5, 3, kEyes);
    PutPixel(I(x), I(y), 0);
    PutPixel(I(x + 18), I(y), 0);
  }

  const std::string_view word = "ZUVMEKO";
  constexpr int kSize = 10;
  constexpr int kLeft = 320 - 7 * 8 * kSize / 2;
  constexpr int kTop = 150;
  for (int d = 6; d >= 1; --d) Text(kLeft + d, kTop + d, kSize, kShadow, word);
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) Text(kLeft + dx, kTop + dy, kSize, kEmber, word);
  }
  Text(kLeft, kTop, kSize, kGold, word);
  // The letters' rows from yellow at the top down to red at the bottom.
  const std::array<uint16_t, 5> ramp{kFlame, kGold, kOrange, kRed, kRed};
  for (int y = kTop; y < kTop + 8 * kSize; ++y) {
    const uint16_t colour = ramp[static_cast<size_t>((y - kTop) * 5 / (8 * kSize))];
    for (int x = kLeft; x < kLeft + 7 * 8 * kSize; ++x) {
      if (Screen().Pixel(x, y) == kGold) PutPixel(I(x), I(y), colour);
    }
  }
  Stroke(kLeft, kTop + 8 * kSize + 18, kLeft + 7 * 8 * kSize, kTop + 8 * kSize + 18, kEmber, true);
  Text(320 - 12 * 8 * 2 / 2, kTop + 8 * kSize + 34, 2, kFlame, "MONSTER HUNT");
}

// A haunted valley under a low moon: a castle, a lake, a graveyard with watching eyes, and a dark
// stone tablet in the right-hand column for the items, with clear sky above it for the ellipse.
void Artist::DrawMenu() {
  Scatter scatter(4711);
  Dither(0, 120, 639, 150, 1, 8);
  Dither(0, 150, 639, 200, 1, 4);
  Dither(0, 200, 639, 300, 1, 2);
  Stars(scatter, 200, 0, 0, 640, 200, 15, 462, 20, 620, 440);
  Stars(scatter, 120, 0, 0, 640, 220, 7, 462, 20, 620, 440);
  Blob(110, 90, 52, 52, 14, 14);
  Blob(132, 78, 48, 50, 0, 0);

  // Far mountains, then the castle's hill.
  Poly(1, 9,
       {{0, 290},
        {50, 236},
        {110, 270},
        {180, 206},
        {250, 262},
        {330, 214},
        {410, 266},
        {470, 236},
        {639, 300},
        {639, 479},
        {0, 479}});
  Poly(8, 7, {{120, 330}, {200, 286}, {250, 270}, {300, 286}, {390, 330}});

  // The castle: grey stone, black battlements, lit windows.
  Box(206, 196, 236, 300, 8);
  Box(284, 186, 314, 300, 8);
  Box(226, 226, 294, 300, 8);
  Poly(4, 0, {{200, 198}, {221, 156}, {242, 198}});
  Poly(4, 0, {{278, 188}, {299, 140}, {320, 188}});
  for (int i = 0; i < 4; ++i) Box(230 + i * 17, 218, 238 + i * 17, 226, 8);
  SetColor(0);
  Line(206, 196, 206, 300);
  Line(314, 186, 314, 300);
  Box(216, 206, 224, 218, 14);
  Box(295, 200, 303, 212, 14);
  Box(240, 240, 247, 251, 14);
  Box(272, 240, 279, 251, 6);
  Blob(260, 290, 10, 12, 0);
  Box(250, 290, 270, 300, 0);

  // The lake, with the moon's light on it.
  Poly(1, 1, {{0, 330}, {639, 330}, {639, 372}, {0, 372}});
  for (int i = 0; i < 7; ++i) {
    const int y = 336 + i * 5;
    Stroke(90 - i * 3, y, 130 + i * 3, y, i % 2 == 0 ? 14 : 7, false);
    Stroke(250 + i * 7, y, 262 + i * 7, y, 9, false);
  }

  // The graveyard in front.
  Poly(2, 2, {{0, 376}, {120, 364}, {260, 380}, {400, 366}, {639, 378}, {639, 479}, {0, 479}});
  Dither(0, 420, 639, 479, 0, 2);
  const std::array<std::array<int, 2>, 6> stones{
      {{{40, 396}}, {{120, 410}}, {{210, 392}}, {{300, 414}}, {{380, 398}}, {{160, 440}}}};
  for (const auto& st : stones) {
    const int x = st[0], y = st[1];
    Box(x, y, x + 18, y + 26, 7);
    Blob(x + 9, y, 9, 6, 7, 7);
    SetColor(8);
    Line(I(x + 9), I(y + 2), I(x + 9), I(y + 16));
    Line(I(x + 4), I(y + 7), I(x + 14), I(y + 7));
  }
  // A dead tree leaning over the graves.
  Stroke(420, 470, 410, 340, 6, true);
  Stroke(412, 380, 376, 336, 6, true);
  Stroke(411, 360, 436, 322, 6, true);
  Stroke(384, 345, 364, 342, 6, false);
  Stroke(430, 332, 444, 328, 6, false);
  const std::array<std::array<int, 3>, 5> eyes{
      {{{80, 446, 12}}, {{250, 452, 14}}, {{350, 440, 12}}, {{20, 470, 14}}, {{410, 462, 10}}}};
  for (const auto& e : eyes) {
    Blob(e[0], e[1], 4, 2, static_cast<uint16_t>(e[2]));
    Blob(e[0] + 14, e[1], 4, 2, static_cast<uint16_t>(e[2]));
  }

  // The tablet for the items: black, in a grey frame, with a faint rule under each row.
  Poly(8, 7, {{462, 150}, {620, 150}, {628, 440}, {454, 440}});
  Box(472, 162, 610, 428, 0);
  for (const int y : {208, 283, 348, 418}) {
    SetColor(1);
    Line(490, I(y), 592, I(y));
  }
  for (const int x : {458, 622}) {
    for (const int y : {156, 432}) Blob(x, y, 3, 3, 7, 0);
  }
}

constexpr std::array<std::string_view, 4> kMonsterNames{"GORB", "KRAKK", "OMMO", "VESPER"};

// The trophy wall: the four monsters in frames, each with its name plate, on a plain dark wall
// that keeps the middle free for the name card.
void Artist::DrawCredits() {
  Box(0, 0, 639, 479, 1);
  Box(0, 440, 639, 479, 6);
  SetColor(0);
  Line(0, 440, 639, 440);
  Text(320 - 7 * 8 * 4 / 2, 24, 4, 14, "ZUVMEKO");
  Text(320 - 16 * 8 * 2 / 2, 64, 2, 11, "HALL OF TROPHIES");
  const std::array<std::array<int, 2>, 4> places{
      {{{60, 110}}, {{430, 110}}, {{60, 290}}, {{430, 290}}}};
  for (size_t i = 0; i < places.size(); ++i) {
    const int x = places[i][0];
    const int y = places[i][1];
    Box(x - 12, y - 12, x + 161, y + 111, 6);
    Box(x - 6, y - 6, x + 155, y + 105, 14);
    Box(x - 2, y - 2, x + 151, y + 101, 0);
    switch (i) {
      case 0:
        DrawGorb(x, y);
        break;
      case 1:
        DrawKrakk(x, y);
        break;
      case 2:
        DrawOmmo(x, y);
        break;
      default:
        DrawVesper(x, y);
        break;
    }
    Box(x + 40, y + 118, x + 110, y + 130, 7);
    const std::string_view name = kMonsterNames[i];
    Text(x + 75 - static_cast<int>(name.size()) * 4, y + 121, 1, 0, name);
  }
}

// Writes the screen's rectangle (0, 0)-(w - 1, h - 1) as a 4-bit bitmap with the given palette.
bool WriteBitmap(const pc::Video& screen, int w, int h, const Palette& palette,
                 const std::filesystem::path& file) {
  BitmapFile bitmap;
  bitmap.width = w;
  bitmap.height = h;
  bitmap.palette = ToBitmapPalette(palette);
  return bitmap.Paint([&](int x, int y) { return screen.Pixel(x, y); }).Complete().Write(file);
}

}  // namespace

void DrawTitleScreen(pc::Machine& machine) {
  Artist artist(machine);
  artist.Open();
  artist.UsePalette(kTitlePalette);
  artist.Clear();
  artist.DrawTitle();
}

bool MakeGamePictures(const std::filesystem::path& out_dir,
                      const std::filesystem::path& preview_dir) {
  std::filesystem::create_directories(out_dir);
  if (!preview_dir.empty()) std::filesystem::create_directories(preview_dir);

  pc::headless::Session session(pc::headless::Options{}, pc::script::Script{});
  bool ok = true;
  session.Run([&](pc::Machine& machine) {
    Artist artist(machine);
    artist.Open();
    struct Picture {
      const char* name;
      int w, h;
      const Palette* palette;
      void (*draw)(Artist&);
    };
    const std::array<Picture, 7> pictures{{
        {"ZUVMEKO", 640, 480, &kTitlePalette, [](Artist& a) { a.DrawTitle(); }},
        {"s1", 150, 100, &kStandardPalette, [](Artist& a) { a.DrawGorb(0, 0); }},
        {"s2", 150, 100, &kStandardPalette, [](Artist& a) { a.DrawKrakk(0, 0); }},
        {"s3", 150, 100, &kStandardPalette, [](Artist& a) { a.DrawOmmo(0, 0); }},
        {"s4", 150, 100, &kStandardPalette, [](Artist& a) { a.DrawVesper(0, 0); }},
        {"menu", 640, 480, &kStandardPalette, [](Artist& a) { a.DrawMenu(); }},
        {"kvp", 640, 480, &kStandardPalette, [](Artist& a) { a.DrawCredits(); }},
    }};
    for (const Picture& p : pictures) {
      artist.UsePalette(*p.palette);
      artist.Clear();
      p.draw(artist);
      const std::string name = std::string(p.name) + ".bmp";
      if (!WriteBitmap(artist.Screen(), p.w, p.h, *p.palette, out_dir / name)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", (out_dir / name).string().c_str());
        ok = false;
      }
      if (!preview_dir.empty()) {
        pc::WritePng(pc::ComposeScreenPicture(artist.Host()),
                     preview_dir / (std::string(p.name) + ".png"));
      }
    }
  });
  return ok;
}

}  // namespace tools
