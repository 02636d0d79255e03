/*
 * Builds and removes the root frame that the battle's interface hangs on, and turns the counts of
 * active fighters into the end of a battle. The ending check reads the global state and counts,
 * picks the outcome and hands it to one function, which runs achievements and hooks, moves
 * GAMEPLAY_STATE on and takes the in-battle frames down. A file-local flag shared by those two
 * stops a nested check from deciding again. The other functions answer questions about the enrage
 * interval and the cursor, or switch the pause.
 */
#include "src/combat/combat_ui.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/input/keyboard.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/dynamic_timers.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/meta/achievements.h"
#include "src/ranch/topright_gameplay_frame.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// Whether a roster dude of a type that is not temporary is fit for the next round. An id whose
// dude is gone from the roster is skipped.
bool some_roster_dude_fit() {
  const Value ids = DUDE_IDS;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value id = ids.at(i);
    const Value dude = dude_get(id);
    if (!dude.is_struct_value()) {
      echo("combat_check_ending: no roster dude with id", id);
      continue;
    }
    if (dude_type_is_temporary(dude["type"])) continue;
    // One fit dude is enough, so the scan stops at the first. A dude with 1 round left counts as
    // fit, one with 2 does not.
    if (dude["knockout_rounds"] <= Value(1)) return true;
  }
  // An empty roster also ends here, so a battle with no enemy left is then still a loss.
  return false;
}

// True while an outcome is being applied: a knock-out inside a victory hook must not decide the
// battle a second time.
bool g_deciding = false;

void combat_end(bool victory) {
  // Set before the achievements and the hook, because GAMEPLAY_STATE is still 1 while they run and
  // would not stop a nested combat_check_ending by itself.
  g_deciding = true;
  try {
    combat_ending_check_achievements(victory);
    if (victory) gameplay_callback_emit("on_victory_start", undefined);
  } catch (...) {
    // Without this reset one throwing hook would leave the flag set, and every later
    // combat_check_ending would return at once. The state is still 1 here, so the next check
    // decides anew.
    g_deciding = false;
    throw;
  }
  g_deciding = false;
  // From here on the state itself turns further checks away, which is why the flag can already be
  // clear.
  GAMEPLAY_STATE = Value::int64(victory ? 2 : 4);
  tl_destroy("combat_healthbars");
  combat_hotbar_despawn();
  with<o_gameplay>(o_gameplay_object(), [](o_gameplay& g) { g.state_timer = 0; });
}

Value root_resize(const Value& self, Args) {
  const Value id = self["id"];
  tl_set_size(id, ui_get_gameplay_gui_width(), GUIHEIGHT);
  tl_set_position(id, GUI_XCENTER, GUI_YCENTER);
  return undefined;
}

Value root_developer_toggle(const Value& self, Args) {
  // 85 is the key code of U.
  if (keyboard_check_pressed(85) && static_cast<bool>(DEVELOPER_MODE)) {
    if (Trellane* f = struct_cast<Trellane>(self)) f->visible = !static_cast<bool>(f->visible);
  }
  return undefined;
}

}  // namespace

void combat_check_ending() {
  if (g_deciding || GAMEPLAY_STATE != Value(1)) return;
  // The loss is tested first: with 0 active dudes and 0 active enemies at the same moment the
  // battle is lost, whatever the roster holds.
  if (NUM_ZUVOV_ACTIVE <= Value(0)) {
    combat_end(false);
  } else if (NUM_ENEMIES_ACTIVE <= Value(0)) {
    combat_end(some_roster_dude_fit());
  }
}

double combat_enrage_interval() {
  // TIER is an index here, so tier 3 needs a list of at least 4 entries. A tier outside the list
  // gives 0, the same answer as a tier without the mutator.
  if (!TIER_INFO.is_array() || TIER < Value(0) || TIER.number() >= array_length(TIER_INFO)) {
    return 0;
  }
  const Value tier = TIER_INFO.at(static_cast<int64_t>(TIER.number()));
  const Value mutators = tier.is_struct_value() ? tier["mutators"] : Value();
  const Value v = mutators.is_struct_value() ? struct_get(mutators, "mut_enrage_timer") : Value();
  return v.is_undefined() ? 0 : v.number();
}

void combat_ui_spawn() {
  DYNAMIC_TIMERS_ICON_SIZE = static_cast<bool>(LARGE_UI_MODE) ? 110 : 90;
  const Value width = ui_get_gameplay_gui_width();
  const Value height = GUIHEIGHT;
  const Value x = GUI_XCENTER, y = GUI_YCENTER;
  const bool visible = static_cast<bool>(COMBAT_UI_VISIBLE);
  // With the interface hidden these three stay undefined, yet the root is still built, so lookups
  // of "combat_ui" find it.
  const Value column = visible ? combat_healthbars_frame() : Value();
  const Value topright = visible ? topright_gameplay_frame() : Value();
  const Value hotbar = visible ? combat_hotbar_frame() : Value();
  const Value definition =
      struct_create({{"id", "combat_ui"},
                     {"size", array_of({width, height})},
                     {"position", array_of({x, y})},
                     {"callbacks", struct_create({{"events", array_of({"resolution_change"})},
                                                  {"persistent", true},
                                                  {"callback", function_value(root_resize)}})},
                     {"padding", array_of({40, 40})},
                     {"on_step", function_value(root_developer_toggle)},
                     {"attachments", array_of({column, topright, hotbar})}});
  tl_parse(definition);
}

void combat_ui_despawn() { tl_destroy("combat_ui"); }

bool combat_ui_under_cursor() {
  if (!tl_cursor_get_trellane().is_undefined()) return true;
  const double x = real(tl_cursor_x()), y = real(tl_cursor_y());
  return tl_point_is_over_frame_tree("combat_ui", x, y, false) ||
         tl_point_is_over_frame_tree("kill_feed", x, y);
}

bool game_can_pause() { return active_consumables_get_speed_override().is_undefined(); }

void pause_game() {
  if (!static_cast<bool>(PAUSED) && game_can_pause()) PAUSED = true;
}

// Does not ask game_can_pause, so a battle paused before a consumable set its speed override can
// still be resumed.
void unpause_game() {
  if (static_cast<bool>(PAUSED)) PAUSED = false;
}

}  // namespace skirmada
