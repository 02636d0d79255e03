#pragma once
// Rectangles that need not be axis-aligned: the corners of a turned rectangle, a hit test for a
// band swept along a direction, and drawing (outlines of wide lines, centred rectangles, turned
// rectangles). Angles are degrees, counter-clockwise on screen (y grows downwards).

#include "engine/core/value.h"

namespace skirmada {

// The four corners of the rectangle of width x height centred on (x, y), turned about its centre
// by angle: a new array of new {x, y} records, clockwise on screen from the top-left when
// unturned (top-left, top-right, bottom-right, bottom-left).
engine::Value rectangle_get_corners(double x, double y, double width, double height, double angle);

// Whether (px, py) lies in the band of the given width swept from (x, y), the middle of its start
// side, along direction angle over length. The start side and both long sides count as inside,
// the far side (its corners included) does not; a band of zero length or width holds nothing.
bool point_in_rotated_rectangle(double px, double py, double x, double y, double angle,
                                double length, double width);

// Four lines of the given width along the edges, corner to corner: top, bottom, left, right.
void draw_rectangle_outline(double x1, double y1, double x2, double y2, double width,
                            const engine::Value& colour);

// The rectangle of width x height centred on (x, y), in one colour; outline draws the border
// only. The draw alpha is left alone.
void draw_rectangle_centered(double x, double y, double width, double height,
                             const engine::Value& colour, const engine::Value& outline);

// The turned rectangle. outline (1 when missing or undefined) is both the switch and the line
// width: above 0 four lines that wide, otherwise filled with two triangles. alpha (1 when missing
// or undefined) applies for this call only; the draw alpha is restored afterwards.
void draw_rectangle_rotated(double x, double y, double width, double height, double angle,
                            const engine::Value& colour,
                            const engine::Value& outline = engine::undefined,
                            const engine::Value& alpha = engine::undefined);

}  // namespace skirmada
