/*
 * Runs the ranch room from entry to exit. Creation does the one-off work in a fixed order, from
 * screen and figures through a first camera placement and the save to a pending promoter fight,
 * which may lead straight into a battle. After that each step refits the camera, joining two
 * sources: the figures' positions in room units and the edges of the laid-out interface panels in
 * GUI units. Leaving the room takes down the interface that creation put up.
 */
#include "src/ranch/o_ranch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "engine/world/object.h"
#include "src/battle/arena.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/combat/effects/eff_shadow.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/meta/collectibles.h"
#include "src/online/save_slots.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/acts.h"
#include "src/run/save_progress.h"
#include "src/screens/act_transition.h"
#include "src/startup/developer_mode.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/view_globals.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_ranch_dude.h"

namespace skirmada {

using namespace engine;

Value o_ranch_register() {
  return object_register<o_ranch>("o_ranch", {.vars = {ENGINE_VAR(o_ranch, dude_height_offset)}});
}
Value o_ranch_object() { return object_of<o_ranch>(); }

namespace {

// One figure per roster dude: the first at the centre, the others further out by their index,
// the unconscious ones lying below the centre line at least a tenth of the safe width away.
void place_ranch_figures() {
  // Vertical distances are multiplied by this ratio, so the circle the figures are scattered on
  // becomes an ellipse matching the arena.
  const double ratio = real(ARENA_RATIO);
  const std::vector<std::string> ids = struct_get_names_list(ZUVOV);
  const double n = static_cast<double>(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    const Value dude = dude_get(Value(ids[i]));
    double a = random_range(0, 360);
    // The index over the count stays below 1, so no distance drawn here reaches a quarter of the
    // safe width: four dudes get 0, 1/16, 2/16 and 3/16 of it.
    double d = real(RESOLUTION_SAFE_WIDTH) * 0.25 * static_cast<double>(i) / n;
    if (dude["knockout_rounds"] > Value(0)) {
      // Room y grows downwards and the sine is zero or negative from 180 to 360 degrees, so
      // subtracting it moves the figure down. The minimum distance matters for low indices, above
      // all index 0, whose distance would otherwise be 0.
      a = random_range(180, 360);
      d = std::max(d, real(RESOLUTION_SAFE_WIDTH) * 0.1);
    }
    const double x = real(ARENA_CENTER_X) + d * dcos(a);
    const double y = real(ARENA_CENTER_Y) - d * dsin(a) * ratio;
    const Value figure = instance_create(x, y, o_ranch_dude_object());
    // The dude is handed over after the instance exists, so setup() is a separate call made once
    // the struct is in place.
    variable_instance_set(figure, "combatant_struct", dude);
    if (o_ranch_dude* f = instance_get<o_ranch_dude>(figure)) f->setup();
  }
}

// A promoter fight flagged in a save without its matchup cannot begin: the dudes get back the
// states the promoter kept (knock-out rounds and the health that goes with them), the flag goes,
// and the visit stays at the ranch.
void promoter_fight_abandon() {
  echo("The promoter's fight has no matchup; staying at the ranch.");
  promoter_restore_zuvov();
  PROMOTER_FIGHTING = false;
}

// Does no existence check of its own; callers test tl_exists first.
Value visual_edge(const char* id) { return tl_get_frame(Value(id))["visual"]["edge"]; }

}  // namespace

void o_ranch::on_create() {
  gameplay_sidebar_refresh_sizes();
  ranch_ui_spawn();
  skd_cursor_spawn();
  place_ranch_figures();
  instance_create(0, 0, o_shadows_object());
  spawn_colorfade(0, 1, 0, 0.5);
  // A gentle growth with the roster: ten dudes give 1.1 to the power 0.25, about 1.024. This view
  // holds until ranch_view_update finds a free area to fit.
  const double z = std::pow(1 + 0.01 * static_cast<double>(struct_names_count(ZUVOV)), 0.25);
  const double o = -real(RANCH_ROSTER_WIDTH) * 0.5 * z;
  view_set_size(GUIWIDTH * z, GUIHEIGHT * z);
  view_set_pos(-real(VIEW_W) / 2 + o, -real(VIEW_H) / 2);
  collectibles_update_best_round();
  save_progress();
  echo("Round end rewards at ranch:");
  echo(json_stringify(ROUND_END_REWARDS));
  if (static_cast<bool>(PROMOTER_FIGHTING)) {
    if (PROMOTER_MATCHUP.is_struct_value()) {
      matchup_begin(PROMOTER_MATCHUP);
    } else {
      promoter_fight_abandon();
    }
  }
  dude_height_offset = 250;
  skd_cloud_sync_attempt();
}

void o_ranch::ranch_view_update() {
  double left = 100000, right = -100000, top = 100000, bottom = -100000;
  const double ratio = real(ARENA_RATIO);
  with(o_ranch_dude_object(), [&](Instance& i) {
    auto& f = static_cast<o_ranch_dude&>(i);
    const double r = real(f.radius), h = real(f.height);
    left = std::min(left, f.x - r);
    right = std::max(right, f.x + r);
    top = std::min(top, f.y - h);
    bottom = std::max(bottom, f.y + r * ratio);
  });
  // Applied once to the whole box, not per figure; up is the negative direction.
  top -= real(dude_height_offset);
  bottom += 20;
  double gl = 0, gr = GUIWIDTH, gt = 0, gb = GUIHEIGHT;
  if (tl_exists("cash_tracker")) gt = real(visual_edge("cash_tracker")["bottom"]);
  if (tl_exists("matchup_selection_frame")) {
    gb = real(visual_edge("matchup_selection_frame")["top"]);
  }
  if (tl_exists("ranch_left_sidebar")) gl = real(visual_edge("ranch_left_sidebar")["right"]);
  // This row and the left sidebar both bound the area on the left, so the one reaching further
  // right decides.
  if (tl_exists("consumables_ranch_row") && WEEK > Value(2)) {
    gl = std::max(gl, real(visual_edge("consumables_ranch_row")["right"]));
  }
  if (tl_exists("gameplay_right_sidebar") && tl_is_active("gameplay_right_sidebar")) {
    gr = real(visual_edge("gameplay_right_sidebar")["left"]);
  }
  const double gw = gr - gl, gh = gb - gt;
  // Before the screen's first layout every edge reads 0 and no area is free: keep the view.
  if (!(gw > 0) || !(gh > 0)) return;
  const double ww = std::abs(right - left), wh = std::abs(bottom - top);
  // The tighter axis decides. A box 2400 wide in a free width of 1600 asks for 1.5, and 900 high
  // in 1000 asks for 0.9, so the view shows 1.5 times the GUI size in room units.
  const double z = std::max({1.0, ww / gw, wh / gh});
  view_set_size(GUIWIDTH * z, GUIHEIGHT * z);
  const double gcx = (gl + gr) / 2, gcy = (gt + gb) / 2;
  const double wcx = (left + right) / 2, wcy = (top + bottom) / 2;
  // Puts the centre of the figures' box under the centre of the free area. The size must be set
  // first, because the ratio has to be that of the new view: at 1.5, a free centre at GUI x 1000
  // places the view's left edge 1500 room units left of the box's centre.
  view_set_pos(wcx - real(VIEW_GUI_RATIO) * gcx, wcy - real(VIEW_GUI_RATIO) * gcy);
}

void o_ranch::on_step() {
  // Written every step, so a speed set elsewhere does not last while this room runs.
  SPD = 1;
  ranch_view_update();
  if (keyboard_check_pressed(vk_numpad0) && static_cast<bool>(DEVELOPER_MODE)) {
    act_transition_spawn(get_act_number(WEEK));
  }
}

void o_ranch::on_room_end() {
  ranch_ui_despawn();
  popup_tooltips_clear_all();
}

}  // namespace skirmada
