#pragma once
// The rematch mode's roster. Recording it comes with the victory screen.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The rematch roster: dude type ids, kept in the profile.
inline engine::Value REMATCH_DUDE_TYPES = engine::array_create(0);

}  // namespace skirmada
