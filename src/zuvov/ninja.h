#pragma once
// The ninja dude class: his type with Shuriken Throw (every critical direct hit throws shurikens
// that bounce from enemy to enemy, each hit a share of his damage, booked under
// SHURIKEN_SCOREBOARD_SOURCE) and his seven class relics (more shurikens and bounces, buffs that
// follow a throw, a chained extra strike and a smoke bomb when he is badly hurt).

#include "engine/core/value.h"

namespace skirmada {

// Registers the ninja dude type, then SHURIKEN_SCOREBOARD_SOURCE; called first by the warrior
// family's registrar.
void init_ninja_dude();
// Registers the seven ninja class relics; called first by the warrior family's relic
// registration.
void init_ninja_relics();
// The `variables` record of the first synergy of the dude type "ninja"; the synergy's defaults
// (num_shurikens 1, num_enemies 2, shuriken_damage 0.5) in a new record while no such type is
// registered.
engine::Value ninja_synergy_variables();
// Runs with the ninja's battlefield instance as self: plays the throw sound on it, then, its
// `num_shurikens` times, throws a shuriken at a random living enemy (when one lives) and gives
// him a Sharpened Stars stack; after the throws, the Turbo Team and Mix Tape buffs.
void ninja_throw_shurikens();

}  // namespace skirmada
