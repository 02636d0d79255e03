#pragma once
// The western dude's lasso cast: the western class's launcher of o_lasso. The western type itself
// (its registration, charges and step hook) comes with the action family.

#include "engine/core/value.h"

namespace skirmada {

// Runs with the western dude's battlefield instance as self. Without a target (absent,
// undefined or no instance) it picks the roster dude farthest from the caster by the gap
// between their bodies (a later dude wins a tie) that is up, not dashing, not incapacitated and
// not at either end of a live lasso. With nobody to lasso it returns false and does nothing.
// Otherwise it plays the cast sound and throws the lasso; with "r_saddle_horn" a roll may throw
// a second lasso at the enemy farthest from the caster that can be thrown and is not at either
// end of a live lasso; with "r_cowbell" a roll casts again. True.
bool western_dude_cast_lasso(const engine::Value& target = engine::undefined);

}  // namespace skirmada
