#include "src/combat/combat_hud.h"

#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_lookup.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/battle_roster.h"

namespace skirmada {

using namespace engine;

void combat_check_ending() {
  if (GAMEPLAY_STATE != Value(1)) return;
  if (NUM_ZUVOV_ACTIVE <= Value(0)) {
    GAMEPLAY_STATE = Value::int64(4);
  } else if (NUM_ENEMIES_ACTIVE <= Value(0)) {
    gameplay_callback_emit("on_victory_start");
    GAMEPLAY_STATE = Value::int64(2);
  }
}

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
