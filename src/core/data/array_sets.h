#pragma once
// Arrays as collections of values, compared with engine equality (numbers within 0.00001,
// strings by content, arrays, structs and methods by identity); nothing here compares deeply.
// A value that is not an array counts as an empty array wherever a length is taken. Results
// are new arrays; the arguments are never changed.

#include "engine/core/value.h"

namespace skirmada {

bool arrays_have_equal_length(const engine::Value& a, const engine::Value& b);
// Whether some element of a is in b.
bool arrays_overlap(const engine::Value& a, const engine::Value& b);
// Equal lengths and every element of a in b (one direction only; repeats are not counted).
bool arrays_have_same_contents(const engine::Value& a, const engine::Value& b);
// The values of a that are not in b, each once, in a's order.
engine::Value array_get_difference(const engine::Value& a, const engine::Value& b);
// The values in exactly one of the two, each once: a's first, then b's.
engine::Value array_get_outersection(const engine::Value& a, const engine::Value& b);
// Whether every value of a is in b.
bool array_is_subset(const engine::Value& a, const engine::Value& b);
// The first struct element whose value at the path (a key or a path array; text is one field
// name, never split) equals the value sought, or undefined.
engine::Value array_find_struct_match(const engine::Value& array, const engine::Value& path,
                                      const engine::Value& value);
bool array_contains_struct_match(const engine::Value& array, const engine::Value& path,
                                 const engine::Value& value);

}  // namespace skirmada
