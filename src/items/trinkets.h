#pragma once
// The trinket registry. The trinket definitions come with the trinkets; until then it holds none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TRINKETS = engine::struct_create();     // trinket id -> TrinketInfo
inline engine::Value TRINKET_IDS = engine::array_create(0);  // in definition order

void init_trinkets();
// The dude type that wears the trinket, or undefined. Equipping comes with the trinkets; until
// then no trinket is worn.
engine::Value trinket_get_dude_type(const engine::Value& trinket_id);

}  // namespace skirmada
