#pragma once
// Dude Juice: revives knocked-out roster dudes at full health, up to 10 at the ranch and up to 5
// anywhere else, chosen at random among those that can be revived.

#include "engine/core/value.h"

namespace skirmada {

// Registers the Dude Juice (its description text is registered with the shared texts).
void consumable_dude_juice_define();
// The most dudes one Dude Juice revives here: 10 in the ranch room, 5 in any other.
double dude_juice_get_num_revivable_zuvov();

}  // namespace skirmada
