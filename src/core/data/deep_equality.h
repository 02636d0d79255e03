#pragma once
// Equality by content at every depth.
//
// Inside the walk, a pair that is not two structs or two arrays compares with boolish_equals:
// true equals 1, a real equals an int64 of the same value, undefined equals pointer_null. At the
// top, deep_equals first asks for the same typeof name and then uses engine equality. A method
// counts as a struct without fields. Structs are equal with the same names (order aside) and
// equal values; arrays with the same length (non-arrays have length 0) and equal elements.

#include "engine/core/value.h"

namespace skirmada {

bool deep_equals(const engine::Value& a, const engine::Value& b);
bool structs_are_equal(const engine::Value& a, const engine::Value& b);
bool arrays_are_equal(const engine::Value& a, const engine::Value& b);
// Whether some element of the array is deep_equals to the value.
bool deep_contains(const engine::Value& array, const engine::Value& value);

}  // namespace skirmada
