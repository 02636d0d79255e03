/*
 * Decides when a battle is over and holds small services for its HUD. An ended combat takes one
 * path: combat_check_ending picks the result from the active counts and the roster, then
 * combat_end moves GAMEPLAY_STATE on and removes the health bars and hotbar by frame name. The
 * state, the tier table and the changed-hit-point flags are shared globals.
 */
#include "src/combat/combat_hud.h"

#include "engine/core/array.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/pause.h"
#include "src/run/tiers.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// Whether a roster dude of a type that is not temporary is fit for the next round.
bool some_roster_dude_fit() {
  const Value ids = DUDE_IDS;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value dude = dude_get(ids.at(i));
    if (!dude.is_struct_value() || dude_type_is_temporary(dude["type"])) continue;
    if (dude["knockout_rounds"] <= Value(1)) return true;
  }
  return false;
}

// Moving the state away from 1 makes later calls of combat_check_ending return at once, so the
// same combat is not ended twice.
void combat_end(int64_t state) {
  GAMEPLAY_STATE = Value::int64(state);
  tl_destroy("combat_healthbars");
  combat_hotbar_despawn();
  with<o_gameplay>(o_gameplay_object(), [](o_gameplay& g) { g.state_timer = 0; });
}

}  // namespace

void combat_check_ending() {
  if (GAMEPLAY_STATE != Value(1)) return;
  bool victory = false;
  // The player's side is tested first, so if both counts reach 0 together the result is a loss.
  if (NUM_ZUVOV_ACTIVE <= Value(0)) {
    victory = false;
  } else if (NUM_ENEMIES_ACTIVE <= Value(0)) {
    victory = some_roster_dude_fit();
  } else {
    return;
  }
  // Emitted before combat_end, so GAMEPLAY_STATE still reads 1 at this point.
  if (victory) gameplay_callback_emit("on_victory_start");
  combat_end(victory ? 2 : 4);
}

double combat_enrage_interval() {
  // The range check must come before at(): with four tiers, TIER 3 passes and TIER 4 gives 0.
  if (!TIER_INFO.is_array() || TIER < Value(0) || TIER.number() >= array_length(TIER_INFO)) {
    return 0;
  }
  const Value tier = TIER_INFO.at(static_cast<int64_t>(TIER.number()));
  const Value mutators = tier.is_struct_value() ? tier["mutators"] : Value();
  const Value v = mutators.is_struct_value() ? struct_get(mutators, "mut_enrage_timer") : Value();
  return v.is_undefined() ? 0 : v.number();
}

void combat_ui_spawn() {}
void combat_ui_despawn() { tl_destroy("combat_ui"); }
void pause_game() { PAUSED = true; }

void combatant_set_hp_changed(const Value& combatant_id) {
  const Value record = combatant_get_struct(combatant_id);
  if (!record.is_struct_value()) return;
  struct_set(COMBATANT_TYPE_HP_CHANGED, engine::string(record["type"]), true);
}

void kill_feed_show(const Value& /*killer*/, const Value& /*victim*/) {}

void combat_hotbar_despawn() { tl_destroy("combat_hotbar"); }

void dude_add_to_healthbars(const Value& /*dude_id*/) {}

void healthbar_specials_refresh() {}

}  // namespace skirmada
