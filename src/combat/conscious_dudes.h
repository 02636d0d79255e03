#pragma once
// Picks among the dude fighters that are still conscious.

#include "engine/core/value.h"

namespace skirmada {

// One of the dude fighters whose record has hit points above 0, drawn uniformly (one irandom)
// from them in instance order: every dude fighter when all_dudes is true or undefined, else the
// roster's dudes only; noone (-4) when there is none.
engine::Value get_random_conscious_dude_instance(
    const engine::Value& all_dudes = engine::undefined);

}  // namespace skirmada
