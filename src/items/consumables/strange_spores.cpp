/*
 * Spends one potion and starts a timed effect that evens out the dudes' health in pulses. The use
 * function hands spores_update to an ActiveConsumable together with its counters; each update adds
 * battle time, runs equalize when a pulse is due, and takes the effect off CONSUMABLES_ACTIVE
 * after the last one.
 */
#include "src/items/consumables/strange_spores.h"

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/core/data/array_basics.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

// One equalisation of the conscious dudes of ordinary types.
void equalize() {
  double total_max = 0, total_hp = 0;
  std::vector<Value> listed;
  const Value ids = DUDE_IDS;
  for (const Value& id : array_items(ids)) {
    if (dude_is_temporary(id)) continue;
    const Value dude = dude_get(id);
    if (!dude.is_struct_value()) continue;
    // Knocked-out dudes stay out of both sums and out of the list, so they neither drag the
    // fraction down nor get health back.
    if (dude["knockout_rounds"] == Value(0) && dude["hp"] > Value(0)) {
      total_max += dude["stats"]["hpmax"].number();
      total_hp += dude["hp"].number();
      listed.push_back(id);
    }
  }
  if (total_max <= 0) return;
  // Health is pooled, not averaged per dude: 10 of 100 and 50 of 50 give 60 / 150 = 0.4, so they
  // end at 40 and 20.
  const double fraction = total_hp / total_max;
  const Value icon = consumable_get_icon("socialism_potion");
  for (const Value& id : listed) {
    combatant_hp_set_percent(dude_get(id), fraction);
    eff_spawn_overhead_sprite(combatant_get_instance(id), icon, 16777215, 1, 0.6);
  }
}

Value spores_update(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("timer", v["timer"] + SLOMO_SECONDS);
  // The + 1 makes the first pulse fire on the first update: at timer 0.02 one is due and none is
  // done. The others fall due at 1, 2 and 3 seconds. A long frame still runs one pulse per update.
  const double due = std::floor(v["timer"].number() / v["interval"].number()) + 1;
  if (v["ticks"].number() >= due) return undefined;
  v.set("ticks", v["ticks"] + Value(1));
  // The first pulse stays silent because the use has just played its own sound.
  if (v["ticks"].number() > 1) sonavel_play("sfx_consumable_strange_spores_tick");
  equalize();
  if (v["ticks"].number() >= v["max_ticks"].number()) {
    array_delete_element(CONSUMABLES_ACTIVE, self);
  }
  return undefined;
}

}  // namespace

void consumable_strange_spores_use() {
  sonavel_play("sfx_consumable_strange_spores");
  consumable_consume("socialism_potion");
  if (relic_owned("fairy_ring")) {
    const Value buff = struct_create(
        {{"id", "fairy_ring"},
         {"duration", 3},
         {"global_type", "dude"},
         {"stats",
          struct_create({{"healing_surge", relic_get_variables("fairy_ring")["healing_bonus"]}})}});
    gameplay_frame_flash("fairy_ring", 3);
    global_buff_apply(buff);
  } else {
    // The relic branch needs no such call: a flash of 3 seconds starts a HUD countdown itself.
    dynamic_timer_set("c_spores", consumable_get_icon("socialism_potion"), 3);
  }
  struct_new<ActiveConsumable>(
      struct_create({{"timer", 0}, {"ticks", 0}, {"interval", 1}, {"max_ticks", 4}}),
      function_value(spores_update));
}

}  // namespace skirmada
