#include "src/combat/blocking.h"

#include "engine/core/compare.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/screens/scoreboard.h"

namespace skirmada {

using namespace engine;

bool block_attack(o_combatant& blocker, const Value& attacker, const Value& target,
                  const Value& damage_in) {
  const Value damage = damage_in.is_undefined() ? Value(0) : damage_in;
  const Value self = blocker.id.value();
  if (relic_owned("shield_spikes")) {
    const Value vars = relic_get_variables("shield_spikes");
    if (random_roll(vars["chance"])) {
      deal_damage(attacker, self, blocker.dps_realtime * vars["damage_reflect"], Value(), "",
                  "shield_spikes", false);
    }
  }
  with(self, [] { combatant_sound_play("sfx_combat_spartan_block"); });
  const Value block_sprite = assets_sprite_find("sp_block");
  if (NUM_BLOCK_INSTANCES < Value(20)) {
    NUM_BLOCK_INSTANCES += 1;
    eff_spawn_body_sprite(target, block_sprite, 16777215, 0.6);
  }
  scoreboard_stat_increment(blocker.type, "damage_prevented", damage, "block", block_sprite,
                            "sb_block");
  const Value record = constructor_get_pooled<BlockInfo>(BLOCK_INFO_POOL, BLOCK_INFO_TO_POOL);
  BlockInfo& info = *struct_cast<BlockInfo>(record);
  info.attacker = attacker;
  info.target = target;
  info.damage_amount = damage;
  blocker.on_block(record);
  gameplay_callback_emit("on_block_" + engine::string(blocker.type), self);
  return true;
}

bool spartans_attempt_block(o_combatant&, const Value&, const Value&) { return false; }

}  // namespace skirmada
