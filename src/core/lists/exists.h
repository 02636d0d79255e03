#pragma once
// Presence tests and defaults: checks a value before it reaches an engine call that would raise
// an error on it (a missing field, an absent argument, a stale container handle).

#include "engine/core/value.h"

namespace skirmada {

// Whether id names a live engine container of the given type code (2 for lists). Undefined and
// any value that is not numeric (strings, arrays, structs, methods, pointers) answer false
// without asking the engine; every numeric id gets the engine's own answer. type is passed on
// untouched.
bool ds_exists_safe(const engine::Value& id, const engine::Value& type = engine::undefined);

// value, or fallback when value is undefined. Only undefined falls back: 0, false, "", an empty
// array, NaN and the null pointer come back as they are.
engine::Value undefined_default(const engine::Value& value,
                                const engine::Value& fallback = engine::undefined);

// Whether a value is present at all: neither undefined nor the null pointer.
bool exists(const engine::Value& value);

}  // namespace skirmada
