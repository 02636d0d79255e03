#pragma once
// Typed defaults: undefined values whose function name says what the variable they initialise
// will hold later, and arrays filled with a default string or number.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value undefined_as_array() { return engine::undefined; }
inline engine::Value undefined_as_array_of_strings() { return engine::undefined; }
inline engine::Value undefined_as_array_of_reals() { return engine::undefined; }
inline engine::Value undefined_as_buffer() { return engine::undefined; }
inline engine::Value undefined_as_real() { return engine::undefined; }
inline engine::Value undefined_as_string() { return engine::undefined; }
inline engine::Value undefined_as_boolean() { return engine::undefined; }
inline engine::Value undefined_as_struct() { return engine::undefined; }

// A new array of length elements (default 0), each the fill value (default ""). The fill value
// is not checked: a number fills with that number.
engine::Value array_create_strings(const engine::Value& length = engine::undefined,
                                   const engine::Value& fill = engine::undefined);
// The same with the default fill 0.
engine::Value array_create_reals(const engine::Value& length = engine::undefined,
                                 const engine::Value& fill = engine::undefined);

}  // namespace skirmada
