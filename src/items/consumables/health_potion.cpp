/*
 * Heals the most injured conscious dudes in battle and then uses up one Health Potion. A priority
 * queue keyed by health fraction decides who comes first, and the Pumpkin Latte widens the share
 * served from half to all, adding a timer and a buff for each dude healed.
 */
#include "src/items/consumables/health_potion.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/value.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/graphics/visual_effects.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

void consumable_health_potion_use() {
  sonavel_play("sfx_consumable_health_potion");
  // The conscious dudes of ordinary types, the most injured (by fraction) first.
  const Value queue = ds_priority_create();
  const Value ids = DUDE_IDS;
  for (const Value& id : array_items(ids)) {
    const Value dude = dude_get(id);
    if (!dude.is_struct_value()) continue;
    if (dude["knockout_rounds"] == Value(0) && dude["hp"] > Value(0) && !dude_is_temporary(id)) {
      ds_priority_add(queue, id, dude["hp_percent"]);
    }
  }
  const bool latte = relic_owned("pumpkin_latte");
  const double share = latte ? 1 : 0.5;
  gameplay_frame_flash("pumpkin_latte");
  if (latte) {
    dynamic_timer_set("pumpkin_latte", relic_get_icon("pumpkin_latte"),
                      relic_get_variables("pumpkin_latte")["duration"]);
  }
  // Rounded up, so 5 conscious dudes give 3 heals and a lone dude is still healed; with the latte
  // all 5 are.
  const double n = std::ceil(ds_priority_size(queue) * share);
  if (n > 0) {
    for (double i = 0; i < n; ++i) {
      // Takes the lowest health fraction left, so a dude at 0.2 is healed before one at 0.6.
      const Value id = ds_priority_delete_min(queue);
      const Value fighter = combatant_get_instance(id);
      heal_percent(fighter, Value(-4), 0.5, undefined, true);  // no healer credited
      eff_spawn_healing(fighter, 255);
      if (latte) buff_apply(id, relic_get_variables("pumpkin_latte")["buff_struct"]);
    }
    slomo_flash(0.5, 0.1);
  }
  // The queue is a handle that has to be freed by hand, also when nobody was healed.
  ds_priority_destroy(queue);
  consumable_consume("health_potion");
}

}  // namespace skirmada
