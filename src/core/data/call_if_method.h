#pragma once
// A field may hold a plain value or a method that produces the value from one argument.

#include "engine/core/value.h"

namespace skirmada {

// Calls value with exactly one argument (undefined when none is given) when it is a method and
// returns the result; returns any other value itself.
engine::Value call_if_method(const engine::Value& value,
                             const engine::Value& argument = engine::undefined);

}  // namespace skirmada
