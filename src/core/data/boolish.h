#pragma once
// Null, nullish and boolish values.
//
// Null is the engine's pointer_null; nullish is undefined or null. A boolish value is a bool or
// a number equal to 0 or 1 (within the engine's 0.00001): data may store a flag either way.

#include "engine/core/value.h"

namespace skirmada {

// A bool, or a numeric value equal to 0 or 1.
bool is_boolish(const engine::Value& x);
// The engine's null pointer (only a pointer can be null).
bool is_null(const engine::Value& x);
// Undefined or the null pointer.
bool is_nullish(const engine::Value& x);
// true, or a number equal to 1.
bool boolish_true(const engine::Value& x);
// false, or a number equal to 0.
bool boolish_false(const engine::Value& x);
// Lenient equality: any two nullish values are equal; values of the same kind compare with
// engine equality; two numeric values (bools as 1 and 0) compare by value; anything else differs.
bool boolish_equals(const engine::Value& a, const engine::Value& b);
// Deep equality that is lenient at the top as boolish_equals is (see deep_equality.h).
bool boolish_deep_equals(const engine::Value& a, const engine::Value& b);

}  // namespace skirmada
