/*
 * Works out the gameplay width and paints progress bars as up to three nested rounded rectangles,
 * outer edge, track and fill, in an order that matters because each covers part of the one before.
 */
#include "src/screens/ui_kit.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/combat/hud_edge.h"
#include "src/graphics/resolution.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

double ui_get_gameplay_gui_width() {
  // std::clamp needs a lower bound no greater than the upper one; the std::max ensures it, so a
  // maximum below the safe width yields the safe width.
  return std::clamp(GUIWIDTH, RESOLUTION_SAFE_WIDTH.number(),
                    std::max(RESOLUTION_SAFE_WIDTH.number(), GUI_WIDTH_MAX.number()));
}

void skd_progress_bar_draw(const Value& frame, const Value& color, const Value& value,
                           const Value& maximum, const Value& track_color) {
  const HudEdge e = hud_visual_edge(frame);
  const double c = color.number();
  const double track = track_color.is_undefined() ? (static_cast<bool>(DARK_UI_MODE) ? 263172 : 74)
                                                  : track_color.number();
  const double r = UI_CORNERS.number();
  draw_roundrect_colour_ext(e.left, e.top, e.right, e.bottom, r, r, c, c, false);
  draw_roundrect_colour_ext(e.left + 4, e.top + 4, e.right - 4, e.bottom - 4, r - 4, r - 4, track,
                            track, false);
  if (value > Value(0)) {
    const double f = clamp(value.number() / maximum.number(), 0, 1);
    // For an edge from 0 to 116 and a value of 30 out of 120, f is 0.25 and the fill runs from 8
    // to 33.
    const double x = lerp(e.left + 8, e.right - 8, f);
    draw_roundrect_colour_ext(e.left + 8, e.top + 8, x, e.bottom - 8, r - 8, r - 8, c, c, false);
  }
}

}  // namespace skirmada
