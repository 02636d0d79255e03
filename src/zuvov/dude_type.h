#pragma once
// The dude type registry: type id -> DudeType, and the ids in registration order. The dude
// types are defined with the dude model; until then the registry is empty.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DUDE_TYPES = engine::struct_create();     // id -> dude type
inline engine::Value DUDE_TYPE_IDS = engine::array_create(0);  // in registration order

// The dude type registered under the id, or undefined.
engine::Value dude_type_get(const engine::Value& type_id);

}  // namespace skirmada
