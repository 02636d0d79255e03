#include "src/online/tandry_draw_logo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/date.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"

namespace skirmada {

using namespace engine;

void tandry_draw_logo(double x, double y, double size, double alpha, bool animate) {
  const Value sprite = asset_get_index("sp_tandry_logo");
  const double width = sprite_get_width(sprite);
  if (width <= 0) return;
  double scale = size / width;
  if (animate) scale *= 1 + 0.06 * std::sin(current_time() / 1000.0 * 2 * M_PI);
  draw_sprite_ext(sprite, 0, x, y, scale, scale, 0, c_white, std::clamp(alpha, 0.0, 1.0));
}

}  // namespace skirmada
