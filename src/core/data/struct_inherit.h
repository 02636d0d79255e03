#pragma once
// Struct inheritance, and structs used as maps from a key to an array of members.

#include "engine/core/value.h"

namespace skirmada {

// Fills the fields that the child lacks from the parent (deep copies unless by_reference is
// set), descending into fields where both hold structs when recursive (default true). The
// child's own fields always win, even when they hold undefined. True when any field was added
// at any depth; false when either argument is not a struct.
bool struct_inherit(const engine::Value& child, const engine::Value& parent,
                    const engine::Value& recursive = engine::undefined,
                    const engine::Value& by_reference = engine::undefined);
// Appends the value to the array under the key, creating a one-element array when the key is
// missing; with unique set, a value already present is not appended again.
engine::Value struct_array_push(const engine::Value& s, const engine::Value& key,
                                const engine::Value& value,
                                const engine::Value& unique = engine::undefined);
// Appends the values to the array under the key, storing a deep copy of them when the key is
// missing; with unique set, the stored array is then cleared of duplicates.
engine::Value struct_array_merge(const engine::Value& s, const engine::Value& key,
                                 const engine::Value& values,
                                 const engine::Value& unique = engine::undefined);
// Removes the element (every occurrence, or the first when all is false) from the array under
// the key, and the key itself once its array is empty (unless remove_key is false). False when
// the key holds undefined; a key holding anything else but an array fails an assertion.
engine::Value struct_array_delete_element(const engine::Value& s, const engine::Value& key,
                                          const engine::Value& element,
                                          const engine::Value& remove_key = engine::undefined,
                                          const engine::Value& all = engine::undefined);

}  // namespace skirmada
