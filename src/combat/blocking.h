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
// A spartan near the dude blocks for it. The spartans come with the warrior family: until then
// nobody blocks for another, and this answers false.
bool spartans_attempt_block(o_combatant& target, const engine::Value& attacker,
                            const engine::Value& damage_amount);

}  // namespace skirmada
