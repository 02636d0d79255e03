#pragma once
// The dude families (tags): family id -> DudeTag, and the ids in registration order. The
// families are defined with the dude model; until then the registry is empty.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DUDE_TAGS = engine::struct_create();     // family id -> family
inline engine::Value DUDE_TAG_IDS = engine::array_create(0);  // in registration order

}  // namespace skirmada
