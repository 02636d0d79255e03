#pragma once
// The alien dude's tractor beam.

#include "engine/core/value.h"

namespace skirmada {

// Shows the tractor beam from the alien to the dude he has just sent dashing: a tractor beam from
// its pool at the alien's position, started over from its create event, with the alien as its
// caster and the beamed dude as its target. The beam lasts while the dude dashes.
void alien_dude_cast_beam(const engine::Value& alien, const engine::Value& beamed);

}  // namespace skirmada
