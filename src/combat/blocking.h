#pragma once
// Blocking an attack aimed at a dude: by the dude itself, or by a spartan near it.

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// In the blocker's context: the Shield Spikes reflection when that relic is owned, the block
// sound, the block sprite over the target (while fewer than 20 are shown), the prevented damage
// booked under "block", a BlockInfo for the blocker's on_block hook, and "on_block_" + its type.
// Always true.
bool block_attack(o_combatant& blocker, const engine::Value& attacker, const engine::Value& target,
                  const engine::Value& damage_amount);
// In the hit dude's context, after its own block failed: the spartans whose edges lie within
// SPARTAN_BLOCK_RADIUS of the dude (found again at most every 0.25 s of battle time) roll, the
// one found last first, each at half the chance of the one before; the first success blocks the
// hit with that spartan as the blocker, and the spartan relics reward the protected dude. False
// for an enemy, a hit from the dude's own side, a missing attacker or when no spartan blocks.
bool spartans_attempt_block(o_combatant& target, const engine::Value& attacker,
                            const engine::Value& damage_amount);

}  // namespace skirmada
