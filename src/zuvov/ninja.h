#pragma once
// The ninja's shuriken throw: the ninja class's launcher of o_shuriken, and the ninja's
// registration among the warrior family's types. The ninja type itself (its set-up hook and the
// relic buffs that follow a throw) comes with his ability, and until then the registration
// registers nothing; what a throw needs of it is the "ninja" type's synergy variables and the
// thrower's instance variables `num_shurikens` and `shuriken_damage`.

#include "engine/core/value.h"

namespace skirmada {

// Registers the ninja dude type; called first by the warrior family's registrar.
void init_ninja_dude();
// The `variables` record of the first synergy of the dude type "ninja"; the synergy's defaults
// (num_shurikens 1, num_enemies 2, shuriken_damage 0.5) in a new record while no such type is
// registered.
engine::Value ninja_synergy_variables();
// Runs with the ninja's battlefield instance as self: plays the throw sound on it, then, its
// `num_shurikens` times while an enemy lives, throws a shuriken at a random living enemy.
void ninja_throw_shurikens();

}  // namespace skirmada
