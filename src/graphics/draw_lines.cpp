/*
 * Wraps the engine's line and rectangle calls for lines, polygon outlines and progress bars.
 * Optional arguments arrive as engine values and pass through or_default, so undefined selects the
 * fallback. The line helpers leave the draw state to the engine calls, whereas draw_polygon and
 * draw_progress_bar set the global colour or alpha and finish with white or 1, not with the value
 * that was there before.
 */
#include "src/graphics/draw_lines.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/graphics/color_functions.h"

namespace skirmada {

using namespace engine;

namespace {

double or_default(const Value& v, double fallback) { return v.is_undefined() ? fallback : real(v); }

// Structs and instances need different engine getters; choosing per value lets one line join a
// struct to an instance.
double field(const Value& thing, const char* name) {
  return real(thing.is_struct_value() ? struct_get(thing, name)
                                      : variable_instance_get(thing, name));
}

}  // namespace

void draw_line_between(const Value& first, const Value& second, double width, double colour_start,
                       const Value& colour_end) {
  draw_line_width_colour(field(first, "x"), field(first, "y"), field(second, "x"),
                         field(second, "y"), width, colour_start,
                         or_default(colour_end, colour_start));
}

void draw_line_width_colour_direction(double x, double y, double length, double direction,
                                      double width, double colour_start, const Value& colour_end) {
  draw_line_width_colour(x, y, x + lengthdir_x(length, direction),
                         y + lengthdir_y(length, direction), width, colour_start,
                         or_default(colour_end, colour_start));
}

void draw_line_colour_direction(double x, double y, double length, double direction,
                                double colour_start, const Value& colour_end) {
  draw_line_colour(x, y, x + lengthdir_x(length, direction), y + lengthdir_y(length, direction),
                   colour_start, or_default(colour_end, colour_start));
}

void draw_line_shadow(double x1, double y1, double x2, double y2, double width, double colour_start,
                      double colour_end, const Value& offset) {
  const double down = or_default(offset, width);
  // The shadow goes first so that the line itself covers it where the two overlap.
  draw_line_width_colour(x1, y1 + down, x2, y2 + down, width, color_change(colour_start, 0.3),
                         color_change(colour_end, 0.3));
  draw_line_width_colour(x1, y1, x2, y2, width, colour_start, colour_end);
}

Value draw_polygon(double x, double y, double sides, double radius, double yscale,
                   double line_width, double colour) {
  // Only the refusal answers false; a polygon that was drawn answers undefined, which also counts
  // as false when used as a flag.
  if (Value(sides) < Value(3)) return false;
  const double step = 360 / sides;
  draw_set_colour(colour);
  for (double i = 0; i < sides; ++i) {
    // The remainder wraps the last edge back to vertex 0: with 4 sides the step is 90, and i = 3
    // gives j = 0, joining 270 degrees to 0.
    const double j = std::fmod(i + 1, sides);
    const double a1 = i * step, a2 = j * step;
    draw_line_width(x + lengthdir_x(radius, a1), y + lengthdir_y(radius, a1) * yscale,
                    x + lengthdir_x(radius, a2), y + lengthdir_y(radius, a2) * yscale, line_width);
  }
  draw_set_colour(16777215);
  return undefined;
}

void draw_progress_bar(double x, double y, double width, double height, double colour,
                       double progress, const Value& border_in, const Value& background_in,
                       const Value& background_alpha, const Value& bar_alpha) {
  // The bar is centred, so x 100 and width 80 span 60 to 140; progress 0.25 then fills from 60 to
  // 80.
  const double left = x - width * 0.5, right = left + width;
  const double top = y - height * 0.5, bottom = top + height;
  const double dark = color_change(colour, 0.5);
  const double border = or_default(border_in, 1), background = or_default(background_in, 0);
  // Frame and fill have separate alphas. The frame is a full rectangle behind the fill, so it
  // shows through a translucent fill as well as around it.
  draw_set_alpha(or_default(background_alpha, 1));
  draw_rectangle_colour(left - border, top - border, right + border, bottom + border, background,
                        background, background, background, false);
  draw_set_alpha(or_default(bar_alpha, 1));
  // Corner colours run clockwise from the top left, which puts the dark shade on the left edge.
  // The gradient spans the filled part alone, so the fill's right end has the full colour at
  // whatever progress.
  draw_rectangle_colour(left, top, left + width * progress, bottom, dark, colour, colour, dark,
                        false);
  draw_set_alpha(1);
}

}  // namespace skirmada
