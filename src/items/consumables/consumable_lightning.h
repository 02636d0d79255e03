#pragma once
// Bottled Lightning: a battle-only consumable whose strikes hit random enemies and stun them;
// the damage grows with the round. Its definition and texts; the strikes come with its use.

#include "engine/core/value.h"

namespace skirmada {

// Registers the Bottled Lightning's description text and its definition.
void consumable_lightning_setup();
// 1000 + 100 x WEEK: the damage before the Ion Storm.
double lightning_bottle_get_damage();

}  // namespace skirmada
