#pragma once
// Walking, mapping and reshaping arrays: callbacks over elements, moving and swapping one
// element, chunks, one level of flattening, and key/value lists turned into structs.
//
// A value that is not an array behaves as an empty array. Callbacks receive (element, index,
// array); the length is taken once, so a callback must not shorten the array it walks.

#include "engine/core/value.h"

namespace skirmada {

// Calls callback(element, index, array) for each element; returns undefined.
engine::Value foreach (const engine::Value& array, const engine::Value& callback);
// A new array of callback(element, index, array) for each element.
engine::Value array_transform(const engine::Value& array, const engine::Value& callback);
// Moves the element at index by offset places (clamped to the ends). With copy set, a shallow
// copy is moved and returned, and the array is left alone.
engine::Value array_move(const engine::Value& array, const engine::Value& index,
                         const engine::Value& offset,
                         const engine::Value& copy = engine::undefined);
// Swaps two elements; an index outside the array swaps nothing. With copy set, a shallow copy is
// swapped and returned.
engine::Value array_swap(const engine::Value& array, const engine::Value& first,
                         const engine::Value& second,
                         const engine::Value& copy = engine::undefined);
// A new array of chunks of size elements (the last may be shorter). The size must be a positive
// whole number; any other size is refused with a fatal error.
engine::Value array_subdivide(const engine::Value& array, const engine::Value& size);
// A new array with the elements of nested arrays spliced in (one level deep); with unique set,
// duplicates are removed as array_remove_duplicates does.
engine::Value array_flatten(const engine::Value& array,
                            const engine::Value& unique = engine::undefined);
// Fields from a flat key, value, key, value list: into a new struct, or into target (used
// whatever its value once it is passed). An odd number of entries is a fatal error.
engine::Value array_to_struct(const engine::Value& list);
engine::Value array_to_struct(const engine::Value& list, const engine::Value& target);

}  // namespace skirmada
