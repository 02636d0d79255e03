/*
 * Draws a bolt as two sprites laid over each other between two points. The scale helpers are also
 * open to callers, and draw_electricity uses the same arithmetic, so both agree on the bolt's
 * size.
 */
#include "src/combat/effects/draw_electricity.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/blend_modes.h"

namespace skirmada {

using namespace engine;

namespace {

// Points 979 px apart give 0.5; anything under 19.58 px is held at 0.01, so the bolt never
// collapses to nothing.
double stretch(double distance) { return std::max(0.01, distance / ELECTRICITY_SPRITE_LENGTH); }

}  // namespace

double electricity_horizontal_scale(double distance) { return stretch(distance); }

double electricity_vertical_scale(double distance, double vertical_factor) {
  // The factor is applied after the clamp, so it can leave 0.8..1: at 979 px a factor of -1 gives
  // -0.8.
  return std::clamp(stretch(distance), 0.8, 1.0) * vertical_factor;
}

void draw_electricity(double x1, double y1, double x2, double y2, double color,
                      double vertical_factor, const Value& white_sprite,
                      const Value& colored_sprite) {
  const Value white = white_sprite.is_undefined() ? asset_get_index("sp_arc") : white_sprite;
  const Value colored =
      colored_sprite.is_undefined() ? asset_get_index("sp_arc_glow") : colored_sprite;
  const double distance = point_distance(x1, y1, x2, y2);
  const double xs = stretch(distance);
  const double ys = electricity_vertical_scale(distance, vertical_factor);
  const double angle = point_direction(x1, y1, x2, y2);
  // The blend mode outlasts this call, so it has to be set back after the last sprite.
  blend_additive();
  const double tint = static_cast<double>(static_cast<int64_t>(color) & 0xFFFFFF);
  draw_sprite_ext(colored, 0, x1, y1, xs, ys, angle, tint, 1);
  draw_sprite_ext(white, 0, x1, y1, xs, ys, angle, c_white, 1);
  blend_normal();
}

}  // namespace skirmada
