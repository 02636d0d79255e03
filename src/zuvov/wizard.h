#pragma once
// The wizard dude's Fireball cast, as his ability and his relics use it: the cast launches one
// fireball from the calling fighter at the spot where a random living foe stands, and the
// fireball asks for its next foe when it bounces. The wizard's type, set-up and timer come with
// the fantasy dude class; the cast runs on any fighter carrying the fields it reads
// (dps_realtime, fireball_dps_multiplier, fireball_radius, attack_maxtime, height, type).

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of the Fireball's damage: id "w_fireball", text key "wizard_fireball".
inline engine::Value FIREBALL_SCOREBOARD_INFO;

// Makes FIREBALL_SCOREBOARD_INFO (the fantasy dude class's start-up calls it).
void wizard_fireball_scoreboard_init();
// On the calling fighter (self): nothing without a living foe; otherwise a short swing, the cast
// sound, the Everburning Torch's temporary health when owned, a fireball of dps_realtime x
// fireball_dps_multiplier damage and fireball_radius blast radius launched from its mid-body at
// the foe's present spot, and, with the Two-Sided Scroll, by its chance another whole cast.
void wizard_cast_fireball();
// A random living foe of the dudes (get_random_enemy_instance); -4 when there is none.
engine::Value wizard_fireball_get_target_instance();

}  // namespace skirmada
