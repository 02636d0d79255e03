/*
 * Places sprites and rectangles between world and screen space according to a parallax factor.
 * Each drawing function first passes its point through parallax_place, then multiplies its own
 * sizes by the returned s, so position and size follow the same zoom. The view globals for the
 * centre and right edge must be current when these run.
 */
#include "src/graphics/draw_parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/startup/view_globals.h"

namespace skirmada {

using namespace engine;

namespace {

struct Parallax {
  double s, cx, cy, x, y;
};

// With f 0 the result is x itself at scale 1. With a view twice GUIWIDTH, f 0.5, centre 1000 and x
// 100, s is 1.5, the point shifts to 600, and its distance of -400 from the centre grows to -600,
// giving 400.
Parallax parallax_place(double x, double y, double f) {
  const double r = view_w() / GUIWIDTH;
  const double s = 1 + (r - 1) * f;
  const double cx = real(VIEW_CENTER_X), cy = real(VIEW_CENTER_Y);
  return {s, cx, cy, cx + ((x + cx * f) - cx) * s, cy + ((y + cy * f) - cy) * s};
}

}  // namespace

Value draw_parallax_element(const Value& sprite, double x, double y, double parallax, double xscale,
                            double yscale, double spacing, double angle, double subimage) {
  const Parallax p = parallax_place(x, y, parallax);
  const double xs = xscale * p.s, ys = yscale * p.s;
  if (Value(spacing) == Value(0)) {
    draw_sprite_ext(sprite, subimage, p.x, p.y, xs, ys, angle, 16777215, 1);
    return array_of({p.x, p.y, xs, ys});
  }
  const double d = xs * spacing;
  // A row with no width between its copies has nowhere to put them: the one copy.
  if (d == 0 || !std::isfinite(d)) {
    draw_sprite_ext(sprite, subimage, p.x, p.y, xs, ys, 0, 16777215, 1);
    return array_of({p.x, p.y, xs, ys});
  }
  // Moves the start by whole spacings to the last copy at or left of the centre, which keeps the
  // pattern in phase: p.x 100, d 400 and centre 1000 give n 2 and x0 900.
  const double n = std::floor((p.cx - p.x) / d);
  const double x0 = p.x + n * d;
  const double left = view_left() - d * 0.5, right = real(VIEW_RIGHT) + d * 0.5;
  // Counts the copies needed on each side, with half a spacing to spare beyond the view. For x0
  // 900, d 400 and a view from 0 to 2000, nl is 2 and nr is 3, so copies run from 100 to 2100.
  const double nl = std::max(0.0, std::floor((x0 - left) / d));
  const double nr = std::max(0.0, std::floor((right - x0) / d));
  for (double i = -nl; Value(i) <= Value(nr); ++i) {
    draw_sprite_ext(sprite, subimage, x0 + i * d, p.y, xs, ys, 0, 16777215, 1);
  }
  return array_of({x0, p.y, xs, ys});
}

void draw_parallax_rectangle(double x, double y, double parallax, double width, double height,
                             double colour1, double colour2, double colour3, double colour4) {
  const Parallax p = parallax_place(x, y, parallax);
  const double hw = width * 0.5 * p.s, hh = height * 0.5 * p.s;
  draw_rectangle_colour(p.x - hw, p.y - hh, p.x + hw, p.y + hh, colour1, colour2, colour3, colour4,
                        false);
}

void draw_tiled_parallax_element(const Value& sprite, double x, double y, double parallax,
                                 double xscale, double yscale) {
  const Parallax p = parallax_place(x, y, parallax);
  draw_sprite_tiled_ext(sprite, 0, p.x, p.y, xscale * p.s, yscale * p.s, 16777215, 1);
}

}  // namespace skirmada
