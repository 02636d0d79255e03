#pragma once
// The depth table: the fixed drawing depths of the few objects that lie behind everything else
// on the battlefield, keyed by object.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DEPTHS = -1;  // ds_map: object -> depth; made by init_depths

// DEPTHS becomes a new empty map.
void init_depths();
// Enters o_shadows 100000, o_ground_pop 99997, o_buff_effect 99995 and o_gameplay 99000, in that
// order, for each of those objects that is registered.
void init_skd_depths();

}  // namespace skirmada
