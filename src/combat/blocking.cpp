/*
 * Decides whether a hit on a dude is stopped by a nearby spartan, and carries out a block once it
 * is decided. spartans_attempt_block keeps a short-lived list of spartans on the dude, lets them
 * roll in turn and hands the first that succeeds to block_attack. That function applies the
 * effects of the block and tells the blocker's hook and the gameplay callbacks.
 */
#include "src/combat/blocking.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/warrior_zuvov.h"

namespace skirmada {

using namespace engine;

bool block_attack(o_combatant& blocker, const Value& attacker, const Value& target,
                  const Value& damage_in) {
  const Value damage = damage_in.is_undefined() ? Value(0) : damage_in;
  const Value self = blocker.id.value();
  if (relic_owned("shield_spikes")) {
    const Value vars = relic_get_variables("shield_spikes");
    if (random_roll(vars["chance"])) {
      // The reflection grows with the blocker's own dps, not with the blocked damage: dps 40 and
      // damage_reflect 0.5 give 20, however hard the hit was.
      deal_damage(attacker, self, blocker.dps_realtime * vars["damage_reflect"], Value(), "",
                  "shield_spikes", false);
    }
  }
  with(self, [] { combatant_sound_play("sfx_combat_spartan_block"); });
  const Value block_sprite = assets_sprite_find("sp_block");
  // A shield already on show over the target restarts and is not counted again: only the
  // shields that end give their count back.
  if (NUM_BLOCK_INSTANCES < Value(20) &&
      !eff_spawn_body_sprite(target, block_sprite, 16777215, 0.6).is_undefined()) {
    // At 20 the condition fails before the sprite call, so a further block shows no shield but
    // still counts as a block.
    NUM_BLOCK_INSTANCES += 1;
  }
  scoreboard_stat_increment(blocker.type, "damage_prevented", damage, "block", block_sprite,
                            "sb_block");
  const Value record = constructor_get_pooled<BlockInfo>(BLOCK_INFO_POOL, BLOCK_INFO_TO_POOL);
  BlockInfo& info = *struct_cast<BlockInfo>(record);
  // A pooled record can carry values from an earlier block, so these fields are set before
  // on_block sees it.
  info.attacker = attacker;
  info.target = target;
  info.damage_amount = damage;
  blocker.on_block(record);
  gameplay_callback_emit("on_block_" + engine::string(blocker.type), self);
  return true;
}

bool spartans_attempt_block(o_combatant& target, const Value& attacker, const Value& damage_in) {
  const Value damage = damage_in.is_undefined() ? Value(0) : damage_in;
  if (!real_eq(target.team, 0)) return false;
  if (!struct_exists(DUDE_IDS_BY_TYPE, "spartan")) return false;
  const o_combatant* from = combatant_instance(attacker);
  auto* dude = dynamic_cast<o_dude*>(&target);
  if (from == nullptr || dude == nullptr || real_eq(from->team, target.team)) return false;
  Value chance = SPARTAN_BLOCK_CHANCE;
  const Value radius = SPARTAN_BLOCK_RADIUS;
  // The bonus depends on the dude being protected, not on the blocker: it applies only when the
  // target is itself a spartan.
  if (relic_owned("r_aspis") && target.type == Value("spartan"))
    chance = chance + relic_get_variables("r_aspis")["block_chance"];
  // The spartans near this dude, looked for again at most every quarter second of battle time.
  const Value self = target.id.value();
  if ((MATCH_TIMER_SLOMO - dude->spartan_check_timestamp) >= Value(0.25)) {
    dude->spartan_check_timestamp = MATCH_TIMER_SLOMO;
    ds_list_clear(dude->spartans_in_range);
    const Value ids = dude_type_get_dude_ids("spartan");
    // Walks a copy of the ids, so a change to the array meanwhile cannot upset the iteration.
    for (const Value& combatant_id : std::vector<Value>(array_items(ids))) {
      const Value record = dude_get(combatant_id);
      if (record["hp"] <= Value(0) || record["knockout_rounds"] > Value(0)) continue;
      const o_combatant* spartan = combatant_instance(combatant_get_instance(combatant_id));
      if (spartan == nullptr || spartan->id.value() == self || !spartan->alive) continue;
      // The distance between the two edges: centres 100 apart with radii 20 and 30 leave a gap of
      // 50. Overlapping fighters get a negative gap, which also counts as near.
      const double gap = point_distance(spartan->x, spartan->y, target.x, target.y) -
                         (spartan->radius + target.radius);
      if (real_lt(gap, radius.number())) ds_list_add(dude->spartans_in_range, spartan->id.value());
    }
  }
  // The spartan found last tries first; every failed roll halves the chance of the next.
  double factor = 1;
  // Going from the end keeps the indices still to be visited valid when an entry is deleted.
  for (double i = ds_list_size(dude->spartans_in_range) - 1; i >= 0; --i) {
    o_combatant* spartan = combatant_instance(ds_list_find_value(dude->spartans_in_range, i));
    if (spartan == nullptr) continue;
    // The list can be up to a quarter second old, so a spartan may have fallen since it was built;
    // he is dropped without lowering the chance of the others.
    if (real_le(spartan->record_hp(), 0) || !spartan->alive) {
      ds_list_delete(dude->spartans_in_range, i);
      continue;
    }
    // A stunned spartan stays listed, since he may recover before the next search, and costs the
    // others no chance either.
    if (real_gt(spartan->stun_timer, 0)) continue;
    // With a chance of 0.4, three spartans failing in turn would roll at 0.4, 0.2 and 0.1.
    if (!random_roll(chance * factor)) {
      factor *= 0.5;
      continue;
    }
    const Value target_id = target.id.value();
    with(spartan->id.value(), [&] { block_attack(*spartan, attacker, target_id, damage); });
    if (relic_owned("leather_bracer"))
      buff_apply(target.combatant_id, relic_get_variables("leather_bracer")["buff_struct"]);
    if (relic_owned("unit_tattoo")) {
      const Value vars = relic_get_variables("unit_tattoo");
      if (random_roll(vars["chance"])) {
        // The amount follows the blocking spartan's maximum health, though the protected dude
        // receives it: temp_health 0.1 and hpmax 500 give 50.
        buff_apply_temp_health(target.combatant_id, "unit_tattoo",
                               vars["temp_health"] * spartan->stats["hpmax"], vars["duration"],
                               "spartan", "unit_tattoo");
      }
    }
    return true;
  }
  return false;
}

}  // namespace skirmada
