#pragma once
// The depth table: fixed depths for the few objects that lie behind everything else on the
// battlefield, looked up by object with inheritance through the object's parents.
//
// DEPTHS is an engine map from an object (its index, as object_index gives it) to a depth. Its
// rows, from back to front: o_shadows 100000, o_ground_pop 99997, o_buff_effect 99995,
// o_gameplay 99000. Other code reads rows directly and derives depths between them (99999 for a
// body's shadow, 99996 for a ground crack, 99994 for things underfoot).

#include "engine/core/value.h"

namespace skirmada {

// The map handle; undefined until init_depths runs at start-up.
inline engine::Value DEPTHS;

// Sets DEPTHS to a new empty map. A map it held before is not destroyed.
void init_depths();

// Sets the calling instance's depth from DEPTHS: the entry of its object, else of the nearest
// ancestor that has one, else 0.
void set_depth_default();

}  // namespace skirmada
