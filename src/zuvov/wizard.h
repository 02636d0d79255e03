#pragma once
// The wizard dude's Fireball cast, as his ability and his relics use it: the cast launches one
// fireball from the calling fighter at the spot where a random living foe stands, and the
// fireball asks for its next foe when it bounces. The wizard's type, set-up and timer are the
// fantasy family registrar's (fantasy_zuvov.h); the cast runs on any fighter carrying the fields it
// reads (dps_realtime, fireball_dps_multiplier, fireball_radius, attack_maxtime, height, type).

#include "engine/core/value.h"
#include "src/zuvov/fantasy_zuvov.h"

namespace skirmada {

// On the calling fighter (self): nothing without a living foe; otherwise a short swing, the cast
// sound, the Everburning Torch's temporary health when owned, a fireball of dps_realtime x
// fireball_dps_multiplier damage and fireball_radius blast radius launched from its mid-body at
// the foe's present spot, and, with the Two-Sided Scroll, by its chance another whole cast (a
// hundred extra casts at most, with a log line).
void wizard_cast_fireball();
// A random living foe of the dudes (get_random_enemy_instance); -4 when there is none.
engine::Value wizard_fireball_get_target_instance();

}  // namespace skirmada
