#pragma once
// The hooks of the universal relics that act on stats and in battle. Each takes the relic's
// effects record as self and the bus's one argument; the relic definitions bind them.

#include "engine/core/method.h"
#include "engine/core/value.h"

namespace skirmada {

// Roster and team stats, at every stat recalculation.
engine::Value caboose_stat_push(const engine::Value& self, engine::Args args);
engine::Value captains_hat_stat_push(const engine::Value& self, engine::Args args);
engine::Value motivational_poster_stat_refresh(const engine::Value& self, engine::Args args);
engine::Value healthcare_stat_refresh(const engine::Value& self, engine::Args args);
engine::Value bonfire_stat_push(const engine::Value& self, engine::Args args);

// Survival: damage, throws and knock-outs.
engine::Value rage_bait_round_start(const engine::Value& self, engine::Args args);
engine::Value rage_bait_take_damage(const engine::Value& self, engine::Args args);
engine::Value padded_helmet_round_start(const engine::Value& self, engine::Args args);
engine::Value padded_helmet_thrown(const engine::Value& self, engine::Args args);
engine::Value smelling_salts_knockout(const engine::Value& self, engine::Args args);
engine::Value living_will_knockout(const engine::Value& self, engine::Args args);

// Decaying and stacking buffs and heals.
engine::Value death_rattle_round_start(const engine::Value& self, engine::Args args);
engine::Value death_rattle_conscious_count_change(const engine::Value& self, engine::Args args);
// The sidebar frame's callback: the counter set from the unconscious dudes, no buff touched.
engine::Value death_rattle_frame_callback(const engine::Value& self, engine::Args args);
engine::Value brass_knuckles_combat_start(const engine::Value& self, engine::Args args);
engine::Value brass_knuckles_gameplay_step(const engine::Value& self, engine::Args args);
engine::Value half_full_glass_setup_dude(const engine::Value& self, engine::Args args);
engine::Value half_full_glass_take_damage(const engine::Value& self, engine::Args args);
engine::Value bloody_talisman_round_start(const engine::Value& self, engine::Args args);
engine::Value bloody_talisman_heal(const engine::Value& self, engine::Args args);

// Knock-outs, taunts and the roster's last type.
engine::Value bean_burrito_knockout(const engine::Value& self, engine::Args args);
engine::Value ancient_sword_round_start(const engine::Value& self, engine::Args args);
engine::Value ancient_sword_taunt_dude(const engine::Value& self, engine::Args args);
engine::Value black_sheep_stat_push(const engine::Value& self, engine::Args args);
engine::Value black_sheep_combat_start(const engine::Value& self, engine::Args args);

}  // namespace skirmada
