/*
 * Draws the battle's GUI layer in a fixed order, later parts covering earlier ones: consumable
 * targeting, then the optional hitboxes, then the kill-shot bars. The bars keep two clocks on the
 * battle object, one for their height and one for their colour, and both advance during drawing,
 * so drawing twice in a frame would run them twice as fast.
 */
#include "src/battle/gameplay_overlay.h"

#include <algorithm>

#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/rectangle.h"
#include "src/graphics/easing.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view_conversions.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

void draw_hitboxes() {
  with<o_combatant>(o_combatant_object(), [](o_combatant& f) {
    const double left = x_to_gui(f.x - f.radius), right = x_to_gui(f.x + f.radius);
    const double top = y_to_gui(f.y - f.z - f.height), bottom = y_to_gui(f.y - f.z);
    // The wider stroke goes first; drawn second, it would cover the narrower one.
    draw_rectangle_outline(left, top, right, bottom, HITBOX_UNDER_WIDTH, HITBOX_UNDER_COLOR);
    draw_rectangle_outline(left, top, right, bottom, HITBOX_WIDTH, HITBOX_COLOR);
  });
}

void draw_kill_shot_bars(o_gameplay& g) {
  if (!static_cast<bool>(KILL_SHOT)) {
    // Only the height clock restarts here. The colour clock keeps its value.
    g.cinematic_bars_timer = 0;
    return;
  }
  const double dt = gameplay_ui_seconds();
  g.cinematic_bars_timer += dt;
  const double h = kill_shot_bar_height(g.cinematic_bars_timer.number());
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  double colour = dark ? KILL_SHOT_BARS_COLOR_DARK : KILL_SHOT_BARS_COLOR;
  if (!(GAMEPLAY_STATE == Value(1))) {
    const double maxtime = g.cinematic_bars_transition_maxtime.number();
    // Capped at the maximum, so the blend fraction below stops at 1.
    g.cinematic_bars_transition_timer =
        std::min(g.cinematic_bars_transition_timer.number() + dt, maxtime);
    colour =
        merge_colour(colour, dark ? KILL_SHOT_BARS_AFTER_COLOR_DARK : KILL_SHOT_BARS_AFTER_COLOR,
                     g.cinematic_bars_transition_timer.number() / maxtime);
  }
  draw_rectangle_colour(-5, -5, GUIWIDTH, h, colour, colour, colour, colour, false);
  draw_rectangle_colour(-5, GUIHEIGHT - h, GUIWIDTH, GUIHEIGHT + 5, colour, colour, colour, colour,
                        false);
}

}  // namespace

double kill_shot_bar_height(double seconds) {
  // Time is capped at the ease's one-second length, so later frames hold the final height: a
  // GUIHEIGHT of 1080 settles at 135.
  return GUIHEIGHT * ease_out_elastic(std::min(seconds, 1.0), 0, 0.125, 1);
}

void gameplay_overlay_draw_gui(o_gameplay& gameplay) {
  consumable_targeting_draw_gui_overlay();
  if (static_cast<bool>(DEBUG_HITBOXES_SHOWN)) draw_hitboxes();
  draw_kill_shot_bars(gameplay);
}

}  // namespace skirmada
