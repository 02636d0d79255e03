#pragma once
// Between the engine's numbered containers (ds_maps and ds_lists) and arrays and structs.
// Values are copied shallowly; only map_to_struct goes deeper, through JSON text. A list "exists"
// when ds_exists_safe holds for it with the list type.

#include "engine/core/value.h"

namespace skirmada {

// The map read back from its JSON text; the map is destroyed afterwards when destroy is set.
engine::Value map_to_struct(const engine::Value& map,
                            const engine::Value& destroy = engine::undefined);
// A new array of the list's values; a new empty array when the list does not exist.
engine::Value ds_list_to_array(const engine::Value& list);
// Appends the list's values to the array in place; nothing when the list does not exist.
engine::Value ds_list_merge_into_array(const engine::Value& list, const engine::Value& array);

}  // namespace skirmada
