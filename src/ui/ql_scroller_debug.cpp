// The scroller's debug overlay.

#include <cmath>

#include "engine/core/array.h"
#include "engine/graphics/draw.h"
#include "src/graphics/color_functions.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/ql_scroller.h"

namespace skirmada {

using namespace engine;

namespace {

// Reads one bound from a pair of pairs: a picks the axis (0 for x), b the end (0 for left, top or
// minimum).
double pair_at(const Value& pairs, int a, int b) { return pairs.at(a).at(b).number(); }

void line(double x1, double y1, double x2, double y2, double width, double colour) {
  draw_line_width_colour(x1, y1, x2, y2, width, colour, colour);
}

void disc(double x, double y, double radius, double colour) {
  draw_circle_colour(x, y, radius, colour, colour, false);
}

}  // namespace

// A value that is no QLScroller draws nothing.
void qlscroller_draw_debug(const Value& scroller_value) {
  const QLScroller* s = struct_cast<QLScroller>(scroller_value);
  if (!s) return;
  // A second reference to the struct, so that the raw pointer s stays valid until the function
  // returns.
  const Value hold = scroller_value;
  const double left = pair_at(s->screen_region, 0, 0), right = pair_at(s->screen_region, 0, 1);
  const double top = pair_at(s->screen_region, 1, 0), bottom = pair_at(s->screen_region, 1, 1);
  // The centre stands for offset 0. With a region of x 100 to 300, cx is 200, and a range of -80
  // to 0 spans 120 to 200 on screen.
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double rx1 = cx + pair_at(s->range, 0, 0), rx2 = cx + pair_at(s->range, 0, 1);
  const double ry1 = cy + pair_at(s->range, 1, 0), ry2 = cy + pair_at(s->range, 1, 1);

  draw_set_alpha(0.25);
  draw_rectangle_colour(left, top, right, bottom, c_black, c_black, c_black, c_black, false);
  draw_set_alpha(1);
  draw_rectangle_colour(left, top, right, bottom, c_aqua, c_aqua, c_aqua, c_aqua, true);
  line(rx1, cy, rx2, cy, 3, c_white);
  line(cx, ry1, cx, ry2, 3, c_white);
  const double grey = 8421504;  // 128, 128, 128
  // The loops need a positive step: a negative one would walk away from its end condition and zero
  // would never advance, hence the absolute value and the test. With an interval of 50 and a range
  // of -120 to 0, lines fall at 0, -50 and -100 from the centre.
  const double sx = std::fabs(s->offset_settle_interval.at(0).number());
  if (sx != 0) {
    // The runs reach the range ends within the engine's tolerance: a sum of steps that lands a
    // hair past an end still draws the line on it.
    for (double x = cx; tl_detail::fle(x, rx2); x += sx) line(x, ry1, x, ry2, 1, grey);
    for (double x = cx; tl_detail::fge(x, rx1); x -= sx) line(x, ry1, x, ry2, 1, grey);
  }
  const double sy = std::fabs(s->offset_settle_interval.at(1).number());
  if (sy != 0) {
    for (double y = cy; tl_detail::fle(y, ry2); y += sy) line(rx1, y, rx2, y, 1, grey);
    for (double y = cy; tl_detail::fge(y, ry1); y -= sy) line(rx1, y, rx2, y, 1, grey);
  }
  const bool holding = s->_holding();
  const double colour = holding ? c_red : c_white;
  // The wider target disc goes first, so the offset disc stays visible on top of it when both
  // coincide at rest.
  disc(cx + s->offset_target.at(0).number(), cy + s->offset_target.at(1).number(), 14,
       color_change(colour, 0.5));
  disc(cx + s->x_offset.number(), cy + s->y_offset.number(), 10, colour);
  if (!holding) return;
  // Pointer positions are GUI points already, so the centre is not added here, unlike for the
  // offsets below.
  line(s->drag_cursor_start.at(0).number(), s->drag_cursor_start.at(1).number(),
       s->drag_cursor_position.at(0).number(), s->drag_cursor_position.at(1).number(), 1, c_white);
  line(cx + s->drag_offset_anchor.at(0).number(), cy + s->drag_offset_anchor.at(1).number(),
       cx + s->offset.at(0).number(), cy + s->offset.at(1).number(), 1, c_red);
  const Value samples = s->prior_offsets;
  for (double i = 0; i < array_length(samples); ++i) {
    const Value offsets = array_get(samples, i)["offsets"];
    disc(cx + offsets.at(0).number(), cy + offsets.at(1).number(), 3, c_yellow);
  }
}

}  // namespace skirmada
