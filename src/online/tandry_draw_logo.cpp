/*
 * Picks the logo sprite that suits the requested width and draws it, with the moving ghosts placed
 * by the timer alone, so no state is kept between frames.
 */
#include "src/online/tandry_draw_logo.h"

#include <cmath>
#include <iterator>

#include "engine/core/date.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"

namespace skirmada {

using namespace engine;

namespace {

Value logo_sprite(int index) { return asset_get_index(TANDRY_LOGO_SPRITES[index]); }

}  // namespace

int tandry_logo_rendition(double width) {
  int chosen = 0;
  for (int i = static_cast<int>(std::size(TANDRY_LOGO_SPRITES)) - 1; i >= 0; --i) {
    // The scan runs from last to first and overwrites its choice, so the lowest fitting index
    // wins; this relies on the list being ordered narrowest first.
    if (sprite_get_width(logo_sprite(i)) >= width) chosen = i;
  }
  return chosen;
}

void tandry_draw_logo(double x, double y, double width, double alpha, bool animate) {
  const Value sprite = logo_sprite(tandry_logo_rendition(width));
  const double sprite_width = sprite_get_width(sprite);
  const double scale = width / sprite_width;
  if (animate) {
    const double t = std::fmod(get_timer() / 1000000, 2);
    const double ghost = 1.4 * width / sprite_width;
    for (int j = 0; j < 3; ++j) {
      const double p = std::fmod(2 * t + j, 2) / 2;
      // The fade is 0 at p = 0 and p = 1 and peaks at 0.5, which hides the jump when p wraps.
      const double a = 1 - std::abs(0.5 - p) / 0.5;
      draw_sprite_ext(sprite, 0, x, y, ghost * (0.7 + 0.3 * p), ghost * (0.75 + 0.25 * p),
                      std::pow(1 + p, 7), c_white, a * 0.5 * alpha);
    }
  }
  draw_sprite_ext(sprite, 0, x, y, scale, scale, 0, c_white, alpha);
}

}  // namespace skirmada
