#pragma once
// The trinket registry. The trinket definitions come with the trinkets; until then it holds none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TRINKETS = engine::struct_create();     // trinket id -> TrinketInfo
inline engine::Value TRINKET_IDS = engine::array_create(0);  // in definition order
// Trinket id -> the id of the dude type that wields it (undefined: held, not wielded).
// Equipping comes with the trinkets: until then no trinket is held.
inline engine::Value TRINKETS_EQUIPPED = engine::struct_create();

// Dude type id -> the id of the trinket it wears (the inverse of TRINKETS_EQUIPPED), and the
// ids of the trinkets bound to a dude type.
inline engine::Value DUDE_TYPE_TRINKETS = engine::struct_create();
inline engine::Value TRINKET_IDS_OWNED = engine::array_create(0);

void init_trinkets();
// Replaces TRINKETS_EQUIPPED and DUDE_TYPE_TRINKETS with new empty structs and TRINKET_IDS_OWNED
// with a new empty array.
void trinkets_clear();
// The dude type that wears the trinket (its TRINKETS_EQUIPPED entry), or undefined.
engine::Value trinket_get_dude_type(const engine::Value& trinket_id);
// The trinket's definition in TRINKETS, or undefined.
engine::Value trinket_get_info(const engine::Value& trinket_id);

}  // namespace skirmada
