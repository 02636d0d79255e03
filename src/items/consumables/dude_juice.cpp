/*
 * Revives a random pick of the roster dudes that are down and then uses up one Dude Juice. The use
 * function gathers the candidates, draws from them without repeats and hands each one to
 * dude_revive; the stats, the tally event and the stock follow once all are back.
 */
#include "src/items/consumables/dude_juice.h"

#include <algorithm>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumables.h"
#include "src/items/consumables/dude_revive.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

double dude_juice_get_num_revivable_zuvov() { return engine::room() == room_ranch() ? 10 : 5; }

namespace {

Value dude_juice_use(const Value&, Args) {
  sonavel_play("sfx_consumable_dude_juice");
  const Value candidates = ds_list_create();
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) {
    const Value dude = dude_get(id);
    if (!dude.is_struct_value() || dude_is_temporary(id)) continue;
    // Either sign is enough: a dude at 0 hit points is a candidate even with no knock-out rounds
    // left.
    if (dude["knockout_rounds"] > Value(0) || dude["hp"] <= Value(0)) ds_list_add(candidates, id);
  }
  // In battle 7 candidates give 5 revivals and 3 give 3.
  const double n = std::min(dude_juice_get_num_revivable_zuvov(), ds_list_size(candidates));
  const bool battle = engine::room() == room_battle();
  for (double i = 0; i < n; ++i) {
    // irandom includes its upper bound, hence the - 1. The list shrinks with each pick, so 7
    // candidates are drawn from 0 to 6, then 0 to 5, and nobody is picked twice.
    const double index = irandom(ds_list_size(candidates) - 1);
    const Value id = ds_list_find_value(candidates, index);
    // The share 1 means full health; left out, dude_revive would restore half.
    dude_revive(id, 1);
    ds_list_delete(candidates, index);
    // The fighter is looked up only after the revival, which may have spawned a new one.
    if (battle) {
      eff_spawn_overhead_sprite(combatant_get_instance(id), consumable_get_icon("dude_juice"),
                                16777215, 1, 1);
    }
  }
  ds_list_destroy(candidates);
  zuvov_recalculate_stats();
  tl_event_emit("dude_tally_change");
  // The result is ignored, so the two flags below are set even when the Mobius Strip spares the
  // juice.
  consumable_consume("dude_juice");
  DUDE_JUICE_USED = true;
  DUDE_JUICE_USED_THIS_RUN = true;
  tl_destroy("dude_juice_tutorial_frame");
  tl_destroy("dude_juice_combat_tutorial");
  return Value();
}

}  // namespace

void consumable_dude_juice_define() {
  struct_new<ConsumableInfo>(struct_create(
      {{"id", "dude_juice"},
       {"name", "Dude Juice"},
       {"icon", asset_get_index("sp_consumable_dude_juice")},
       {"input_id", "c_dude_juice"},
       {"cost_modifier", 2},
       {"description", "consumable_dude_juice_description"},
       {"glossary", array_of({"gt_unconscious", "gt_hp"})},
       {"failure_message", "consumable_failure_dude_juice"},
       {"usable_function",
        function_value([](const Value&, Args) { return Value(NUM_REVIVABLE_ZUVOV > Value(0)); })},
       {"use_function", function_value(dude_juice_use)}}));
}

}  // namespace skirmada
