#pragma once
// Deep copies into plain structs and arrays. A method is bound anew only when it is bound to
// the very struct that holds it; methods in arrays are never rebound, and statics are not
// carried over.

#include "engine/core/value.h"

namespace skirmada {

engine::Value struct_clone_deep(const engine::Value& s);
// A new array; a value that is not an array gives a new empty array.
engine::Value array_clone_deep(const engine::Value& a);

}  // namespace skirmada
