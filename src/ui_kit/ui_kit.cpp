/*
 * Draws a loading spinner and a progress bar and computes the width of the gameplay GUI. The three
 * functions are independent, and the spinner keeps no state, taking its phase from the running
 * timer.
 */
#include "src/ui_kit/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/date.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/combat/hud_edge.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

void skd_draw_spinner(double x, double y, double size) {
  const Value sprite = asset_get_index("sp_loading_spinner");
  const double width = sprite_get_width(sprite);
  const double base = size / width, big = 1.4 * size / width;
  const double t = std::fmod(get_timer() / 1000000.0, 2.0);
  for (int i = 0; i < 3; ++i) {
    // p runs from 0 to 1 once a second, with the second copy half a cycle from the first: at t =
    // 0.25 they have 0.25 and 0.75. alpha is 0 at both ends and 0.5 in the middle, so the jump
    // back to 0 is not seen.
    const double p = std::fmod(2 * t + i, 2.0) / 2;
    const double alpha = 0.5 * (1 - std::abs(0.5 - p) / 0.5);
    draw_sprite_ext(sprite, 0, x, y, big * (0.7 + 0.3 * p), big * (0.75 + 0.25 * p),
                    std::pow(1 + p, 7), 16777215, alpha);
  }
  draw_sprite_ext(sprite, 0, x, y, base, base, 0, 16777215, 1);
}

double ui_get_gameplay_gui_width() {
  // The maximum wins over the safe width should the two ever cross, as the engine's clamp does.
  return std::min(std::max(gui_width_mod(), RESOLUTION_SAFE_WIDTH.number()),
                  GUI_WIDTH_MAX.number());
}

void skd_progress_bar_draw(const Value& frame, const Value& color, const Value& value,
                           const Value& maximum, const Value& track_color) {
  const HudEdge e = hud_visual_edge(frame);
  const double c = color.number();
  const double track = track_color.is_undefined() ? (static_cast<bool>(DARK_UI_MODE) ? 263172 : 74)
                                                  : track_color.number();
  const double r = UI_CORNERS.number();
  draw_roundrect_colour_ext(e.left, e.top, e.right, e.bottom, r, r, c, c, false);
  // The radius shrinks by the same amount as the inset, which keeps the nested corners parallel.
  draw_roundrect_colour_ext(e.left + 4, e.top + 4, e.right - 4, e.bottom - 4, r - 4, r - 4, track,
                            track, false);
  // A value of 0 skips both the fill and the division. With left 0, right 216 and 3 out of 4, the
  // fill runs from 8 to 158; a value above the maximum stops at 208.
  if (value > Value(0)) {
    const double f = clamp(value.number() / maximum.number(), 0, 1);
    const double x = lerp(e.left + 8, e.right - 8, f);
    draw_roundrect_colour_ext(e.left + 8, e.top + 8, x, e.bottom - 8, r - 8, r - 8, c, c, false);
  }
}

}  // namespace skirmada
