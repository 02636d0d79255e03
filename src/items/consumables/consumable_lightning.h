#pragma once
// Bottled Lightning: a battle-only consumable. Its use nearly freezes the battle under a dark
// overlay; 0.65 s of the UI clock later lightning strikes a random number of living enemies, the
// battle stands still for half a second, then each struck enemy is thrown towards the middle of
// the view, its stun lengthened, and takes an equal share of a total that grows with the round
// (doubled, with four times the stun, under the Ion Storm).

#include "engine/core/value.h"

namespace skirmada {

// Registers the Bottled Lightning's description text and its definition.
void consumable_lightning_setup();
// 1000 + 100 x WEEK: the damage before the Ion Storm.
double lightning_bottle_get_damage();

}  // namespace skirmada
