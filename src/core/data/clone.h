#pragma once
// Deep copies that keep statics and rebind methods.
//
// clone copies arrays and structs at every depth; every other value is shared with the source.
// A copied struct keeps the statics of its source (and its C++ record type, when the type can
// make empty records). A method inside the copied data that is bound
// to a struct already copied in the same walk (the struct holding it, an enclosing struct, or a
// struct copied earlier) is bound anew to that struct's newest copy; any other method keeps its
// binding. A struct reached twice is copied twice.

#include "engine/core/value.h"

namespace skirmada {

// The copy, or the value itself when it is neither an array nor a struct (a method at the top
// comes back unchanged).
engine::Value clone(const engine::Value& value);
// The walk behind clone. The two lists, kept in step, hold weak references to each source
// struct and to its copy; an undefined list starts as a new empty array.
engine::Value _clone_recurse(const engine::Value& value,
                             const engine::Value& sources = engine::undefined,
                             const engine::Value& copies = engine::undefined);

}  // namespace skirmada
