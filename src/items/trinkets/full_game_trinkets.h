#pragma once
// The trinkets that follow the base ones, in two runs of definitions that
// init_full_game_trinkets calls in order: Weighted Vest to Airhorn, then Fedora to Bad Credit.

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// The share of each hit on a Bad Credit wielder that his store takes; the Bad Credit's
// registration reads it once for its description, each interception again.
inline engine::Value BAD_CREDIT_DAMAGE_REDUCTION = 0.5;

void define_full_game_trinkets_first();
void define_full_game_trinkets_rest();

}  // namespace skirmada
