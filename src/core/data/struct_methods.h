#pragma once
// Method binding, statics and deep merge.

#include "engine/core/value.h"

namespace skirmada {

// Rebinds every method held in the named fields (default: all fields) to the struct itself.
// Methods inside nested structs or arrays are not touched. A names list that is not an array
// rebinds nothing.
engine::Value struct_bind_methods(const engine::Value& s,
                                  const engine::Value& names = engine::undefined);
// Gives the struct the constructor's static struct, as if the constructor had made it.
engine::Value static_set_constructor(const engine::Value& s, const engine::Value& constructor);
// The static struct one level up the static chain of the struct (default: the caller's self):
// for a record of a constructor with a parent constructor, the parent's static struct.
engine::Value static_get_parent(const engine::Value& self,
                                const engine::Value& s = engine::undefined);
// Merges the source tree into the target tree in place. The source wins for every name it
// holds (undefined included); nested structs are merged into the target's own structs (a new
// one is made where the target holds none); arrays arrive as deep copies; a method bound to the
// source struct arrives bound to the target struct at the same place.
engine::Value struct_merge_deep(const engine::Value& source, const engine::Value& target);

}  // namespace skirmada
