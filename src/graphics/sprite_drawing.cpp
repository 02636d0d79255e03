/*
 * Places sprites by working out where their origin must go, since the engine draws a whole sprite
 * from its origin. The centred forms offset the given point by the vector from the frame's centre
 * to its origin, scaled and turned like the sprite. The line form computes a step along the
 * segment and hands each copy to draw_sprite_centered_ext.
 */
#include "src/graphics/sprite_drawing.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/sprite_functions.h"

namespace skirmada {

using namespace engine;

namespace {

// As a blend colour, white leaves the sprite's own colours unchanged.
constexpr double kWhite = 16777215;

}  // namespace

void draw_sprite_centered_ext(const Value& sprite, const Value& subimage, double x, double y,
                              double xscale, double yscale, double rotation, double colour,
                              double alpha, const Value& snap) {
  const double hw = sprite_get_width(sprite) * xscale * 0.5;
  const double hh = sprite_get_height(sprite) * yscale * 0.5;
  const double ox = xscale * sprite_get_xoffset(sprite);
  const double oy = yscale * sprite_get_yoffset(sprite);
  double px, py;
  if (Value(rotation) == Value(0)) {
    px = x + (ox - hw);
    py = y + (oy - hh);
  } else {
    // Turns the vector from centre to origin by the rotation. For an unscaled 64 x 64 sprite with
    // its origin at the top left, that vector is (-32, -32); a rotation of 90 makes it (-32, 32).
    const double dir = point_direction(hw, hh, ox, oy);
    const double dist = point_distance(hw, hh, ox, oy);
    px = x + lengthdir_x(dist, dir + rotation);
    py = y + lengthdir_y(dist, dir + rotation);
  }
  if (static_cast<bool>(snap)) {
    // Rounding moves the origin, so the visual centre can end up to half a pixel off (x, y) on
    // each axis.
    px = engine::round(px);
    py = engine::round(py);
  }
  draw_sprite_ext(sprite, real(subimage), px, py, xscale, yscale, rotation, colour, alpha);
}

void draw_sprite_centered(const Value& sprite, const Value& subimage, double x, double y,
                          double scale, double rotation, double colour, double alpha,
                          const Value& snap) {
  const double ox = sprite_get_xoffset(sprite), oy = sprite_get_yoffset(sprite);
  const double hw = sprite_get_width(sprite) * 0.5, hh = sprite_get_height(sprite) * 0.5;
  double px, py;
  if (Value(rotation) == Value(0)) {
    // A 64 x 32 sprite with origin (0, 0) and scale 2, centred on (100, 100), is drawn at (36,
    // 68).
    px = x + (ox - hw) * scale;
    py = y + (oy - hh) * scale;
  } else {
    const double dir = point_direction(hw, hh, ox, oy);
    const double dist = scale * point_distance(hw, hh, ox, oy);
    const double angle = dir + rotation;
    px = x + lengthdir_x(dist, angle);
    py = y + lengthdir_y(dist, angle);
  }
  if (snap.is_undefined() || static_cast<bool>(snap)) {
    px = engine::round(px);
    py = engine::round(py);
  }
  draw_sprite_ext(sprite, real(subimage), px, py, scale, scale, rotation, colour, alpha);
}

void draw_sprite_part_centered(const Value& sprite, const Value& subimage, double x, double y,
                               double left, double top, double width, double height, double scale,
                               double colour, double alpha) {
  const double px = engine::round(x - width * 0.5 * scale);
  const double py = engine::round(y - height * 0.5 * scale);
  draw_sprite_part_ext(sprite, real(subimage), left, top, width, height, px, py, scale, scale,
                       colour, alpha);
}

void draw_sprite_pixels(const Value& sprite, const Value& subimage, double x, double y, double size,
                        double rotation, double colour, double alpha) {
  const double s = sprite_get_scale(sprite, size);
  draw_sprite_ext(sprite, real(subimage), x, y, s, s, rotation, colour, alpha);
}

void draw_sprite_scaled(const Value& sprite, const Value& subimage, double x, double y,
                        double scale, double alpha) {
  draw_sprite_ext(sprite, real(subimage), x, y, scale, scale, 0, kWhite, alpha);
}

void draw_sprite_line(const Value& sprite, double x1, double y1, double x2, double y2,
                      double spacing, double colour, double alpha, double scale,
                      const Value& stretch) {
  const double w = sprite_get_width(sprite);
  const double sw = w * scale;
  // A step of no length would repeat the sprite without end.
  if (!(Value(sw + spacing) > Value(0))) return;
  const double len = point_distance(x1, y1, x2, y2);
  const double dir = point_direction(x1, y1, x2, y2);
  const double count = engine::ceil(len / (sw + spacing));
  double iw = sw, k = scale;
  if (stretch.is_undefined() || static_cast<bool>(stretch)) {
    // Shares out what the gaps leave. For length 100, width 32, scale 1 and spacing 4 there are 3
    // copies, each (100 - 12) / 3 = 29.33 wide.
    iw = (len - count * spacing) / count;
    k = iw / w;
  }
  const double h = (iw + spacing) * 0.5;
  const double dx = lengthdir_x(h, dir), dy = lengthdir_y(h, dir);
  double cx = x1, cy = y1;
  // Half a step is taken before and after each copy, which puts the centres of that example at
  // 16.67, 50 and 83.33. When both ends coincide, count is 0 and nothing is drawn.
  for (double i = 0; i < count; ++i) {
    cx += dx;
    cy += dy;
    // Snapping is off because rounding each copy would make the gaps uneven.
    draw_sprite_centered_ext(sprite, 0, cx, cy, k, k, dir, colour, alpha, false);
    cx += dx;
    cy += dy;
  }
}

}  // namespace skirmada
