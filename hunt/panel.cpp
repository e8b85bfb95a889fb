/*
 * Draws a raised frame as four filled trapezoids around a rectangle, and a panel as a filled box
 * with that frame on it. DrawPanel fills the box first and then hands DrawBevel its edges, so the
 * frame lies outside them.
 */
#include "hunt/panel.h"

namespace hunt {

void Panel::SetPoint(pc::PointType& point, int16_t x, int16_t y) {
  point.x = x;
  point.y = y;
}

void Panel::DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w, int16_t h) {
  // The bevel grows outwards: DrawPanel(208, 5) passes (208, 5)-(448, 46) with w and h 3, so the
  // outer corners are (205, 2) and (451, 49).
  const auto outer_left = static_cast<int16_t>(x1 - w);
  const auto outer_right = static_cast<int16_t>(x2 + w);
  const auto outer_top = static_cast<int16_t>(y1 - h);
  const auto outer_bottom = static_cast<int16_t>(y2 + h);

  pc::PointType left[4], top[4], bottom[4], right[4];
  SetPoint(left[0], x1, y1);
  SetPoint(left[1], outer_left, outer_top);
  SetPoint(left[2], outer_left, outer_bottom);
  SetPoint(left[3], x1, y2);

  SetPoint(top[0], x1, y1);
  SetPoint(top[1], x2, y1);
  SetPoint(top[2], outer_right, outer_top);
  SetPoint(top[3], outer_left, outer_top);

  SetPoint(bottom[0], x1, y2);
  SetPoint(bottom[1], x2, y2);
  SetPoint(bottom[2], outer_right, outer_bottom);
  SetPoint(bottom[3], outer_left, outer_bottom);

  SetPoint(right[0], x2, y1);
  SetPoint(right[1], outer_right, outer_top);
  SetPoint(right[2], outer_right, outer_bottom);
  SetPoint(right[3], x2, y2);

  // FillPoly outlines each face in the current colour, so 0 gives black edges, including the
  // slanted corners that neighbouring faces share.
  SetColor(0);
  SetFillStyle(pc::SolidFill, 3);
  FillPoly(4, right);
  SetFillStyle(pc::SolidFill, 15);
  FillPoly(4, left);
  SetFillStyle(pc::SolidFill, 15);
  FillPoly(4, top);
  SetFillStyle(pc::SolidFill, 3);
  FillPoly(4, bottom);
}

void Panel::DrawPanel(int16_t x, int16_t y) {
  SetFillStyle(pc::SolidFill, 11);
  Bar(x, y, static_cast<int16_t>(x + 240), static_cast<int16_t>(y + 40));
  // The frame's rectangle ends one row below the box, so the bottom face's edge runs under it.
  DrawBevel(x, y, static_cast<int16_t>(x + 240), static_cast<int16_t>(y + 41), 3, 3);
}

}  // namespace hunt
