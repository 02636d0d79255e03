/*
 * Draws one sprite, its centre moved by two sines of the running time, then lays translucent black
 * over it. Nothing is kept between calls, so the position follows from the clock alone.
 */
#include "src/online/draw_login_backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/graphics/sprite_drawing.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

void draw_login_backdrop() {
  constexpr double margin = 10;
  const Value sprite = asset_get_index("sp_login_backdrop");
  const double scale = std::max(GUIWIDTH / (sprite_get_width(sprite) + 2 * margin),
                                GUIHEIGHT / (sprite_get_height(sprite) + 2 * margin));
  const double t = real(TRELLANEFRAMES->total_seconds);
  // Each offset is at most 0.8 * 10 = 8 either way; the differing factors 0.7 and 0.55 keep x and
  // y out of step.
  const double x = GUI_XCENTER + 0.8 * margin * std::sin(0.7 * t);
  const double y = GUI_YCENTER + 0.8 * margin * std::sin(0.55 * t + 10);
  draw_sprite_centered_ext(sprite, 0, x, y, scale, scale, 0, 0xFFFFFF, 1, false);
  draw_fullscreen_color(0.75, 0x000000, true);
}

}  // namespace skirmada
