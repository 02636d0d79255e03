#pragma once
// The six dude families (DudeTag records; each keeps the ids of the dude types that belong to
// it). Their texts and icons come with the dude model; the records here hold the id and the
// dude types.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DUDE_TAGS = engine::struct_create();     // family id -> family
inline engine::Value DUDE_TAG_IDS = engine::array_create(0);  // in registration order

// Defines warrior, undead, fantasy, employed, scifi and action, in that order.
void init_dude_families();
// The dude type ids of the family (its own array), or undefined for an unknown family.
engine::Value dude_tag_get_dude_types(const engine::Value& tag_id);
// Adds the type to each family (a family id or an array of them), each at most once, and the
// families to the type's tags.
void dude_type_add_tags(const engine::Value& dude_type_id, const engine::Value& tags);

}  // namespace skirmada
