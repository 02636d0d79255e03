#pragma once
// Lines by two objects, by start, length and direction, and with a darker shadow below; regular
// polygon outlines; and horizontal progress bars with a gradient fill.

#include "engine/core/value.h"

namespace skirmada {

// From the first object's (x, y) to the second's (instances or records), the colour running
// from start to end (the start colour when undefined).
void draw_line_between(const engine::Value& first, const engine::Value& second, double width,
                       double colour_start, const engine::Value& colour_end = engine::undefined);
// From (x, y) for the length in the direction (degrees, 0 right, 90 up).
void draw_line_width_colour_direction(double x, double y, double length, double direction,
                                      double width, double colour_start,
                                      const engine::Value& colour_end = engine::undefined);
void draw_line_colour_direction(double x, double y, double length, double direction,
                                double colour_start,
                                const engine::Value& colour_end = engine::undefined);
// The line over a copy shifted down by the offset (the width when undefined) in its colours at
// 0.3 brightness.
void draw_line_shadow(double x1, double y1, double x2, double y2, double width, double colour_start,
                      double colour_end, const engine::Value& offset = engine::undefined);
// The closed outline of a regular polygon of n sides, vertex 0 right of the centre, its y
// offsets times the vertical scale; the draw colour is white afterwards. False, and nothing
// drawn, for fewer than 3 sides.
engine::Value draw_polygon(double x, double y, double sides, double radius, double yscale,
                           double line_width, double colour);
// A bar of width x height centred on (x, y): a background frame reaching the border beyond it,
// and a fill over progress of the width (unclamped) from half the colour's brightness to the
// colour. The draw alpha is 1 afterwards.
void draw_progress_bar(double x, double y, double width, double height, double colour,
                       double progress, const engine::Value& border = engine::undefined,
                       const engine::Value& background = engine::undefined,
                       const engine::Value& background_alpha = engine::undefined,
                       const engine::Value& bar_alpha = engine::undefined);

}  // namespace skirmada
