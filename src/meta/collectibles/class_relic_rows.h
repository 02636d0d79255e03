#pragma once
// The run-end rows of the class relics. A class relic's first group is its dude type's id, and
// that id's entry of COLLECTIBLE_CHANGE_ROWS is the type's own row, holding only the type; so the
// class relics have rows of their own here: a collectible dude type id -> rows of at most 8 of
// the collectible relics whose first group it is, in RELIC_IDS order. Built with the registry at
// start-up.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value COLLECTIBLE_CLASS_RELIC_ROWS = engine::struct_create();

}  // namespace skirmada
