#include "src/core/geometry/rectangle.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/core/geometry/shape_canvas.h"

using namespace engine;

namespace skirmada {

namespace {

Value corner(double x, double y) { return struct_create({{"x", x}, {"y", y}}); }

}  // namespace

Value rectangle_get_corners(double x, double y, double width, double height, double angle) {
  const double a = width * 0.5;
  const double b = height * 0.5;
  const double d = point_distance(0, 0, a, b);
  const double dir_a = point_direction(0, 0, a, -b) + angle;
  const double dir_b = point_direction(0, 0, a, b) + angle;
  Value corners = array_create(4);
  array_set(corners, 0, corner(x - lengthdir_x(d, dir_b), y - lengthdir_y(d, dir_b)));
  array_set(corners, 1, corner(x + lengthdir_x(d, dir_a), y + lengthdir_y(d, dir_a)));
  array_set(corners, 2, corner(x + lengthdir_x(d, dir_b), y + lengthdir_y(d, dir_b)));
  array_set(corners, 3, corner(x - lengthdir_x(d, dir_a), y - lengthdir_y(d, dir_a)));
  return corners;
}

bool point_in_rotated_rectangle(double px, double py, double x, double y, double angle,
                                double length, double width) {
  const double h = width * 0.5;
  const double p1x = x + lengthdir_x(h, angle + 90), p1y = y + lengthdir_y(h, angle + 90);
  const double p2x = x + lengthdir_x(h, angle - 90), p2y = y + lengthdir_y(h, angle - 90);
  const double sx = lengthdir_x(length, angle), sy = lengthdir_y(length, angle);
  const double p3x = p1x + sx, p3y = p1y + sy;
  if (point_in_triangle(px, py, p1x, p1y, p2x, p2y, p3x, p3y)) return true;
  const double p4x = p2x + sx, p4y = p2y + sy;
  return point_in_triangle(px, py, p2x, p2y, p3x, p3y, p4x, p4y);
}

void draw_rectangle_outline(double x1, double y1, double x2, double y2, double width,
                            const Value& colour) {
  ShapeCanvas& canvas = shape_canvas();
  const double c = colour.real();
  canvas.line_width_colour(x1, y1, x2, y1, width, c, c);
  canvas.line_width_colour(x1, y2, x2, y2, width, c, c);
  canvas.line_width_colour(x1, y1, x1, y2, width, c, c);
  canvas.line_width_colour(x2, y1, x2, y2, width, c, c);
}

void draw_rectangle_centered(double x, double y, double width, double height, const Value& colour,
                             const Value& outline) {
  const double a = width * 0.5;
  const double b = height * 0.5;
  const double c = colour.real();
  shape_canvas().rectangle_colour(x - a, y - b, x + a, y + b, c, c, c, c,
                                  static_cast<bool>(outline));
}

void draw_rectangle_rotated(double x, double y, double width, double height, double angle,
                            const Value& colour, const Value& outline_arg, const Value& alpha_arg) {
  const Value outline = is_undefined(outline_arg) ? Value(1) : outline_arg;
  const double alpha = is_undefined(alpha_arg) ? 1.0 : alpha_arg.real();
  ShapeCanvas& canvas = shape_canvas();
  const double previous_alpha = canvas.get_alpha();
  canvas.set_alpha(alpha);

  Value corners = rectangle_get_corners(x, y, width, height, angle);
  array_set(corners, 4, corners[0]);  // closes the loop below
  const double c = colour.real();
  if (outline > Value(0)) {
    const double w = outline.real();
    for (int i = 0; i < 4; ++i) {
      canvas.line_width_colour(corners[i]["x"].real(), corners[i]["y"].real(),
                               corners[i + 1]["x"].real(), corners[i + 1]["y"].real(), w, c, c);
    }
  } else {
    auto at = [&](int i, const char* axis) { return corners[i][axis].real(); };
    canvas.triangle_colour(at(0, "x"), at(0, "y"), at(1, "x"), at(1, "y"), at(2, "x"), at(2, "y"),
                           c, c, c, false);
    canvas.triangle_colour(at(0, "x"), at(0, "y"), at(3, "x"), at(3, "y"), at(2, "x"), at(2, "y"),
                           c, c, c, false);
  }
  canvas.set_alpha(previous_alpha);
}

}  // namespace skirmada
