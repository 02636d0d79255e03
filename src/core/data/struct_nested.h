#pragma once
// Structs nested inside structs: reading along a chain of keys, creating along a path, and
// copying variables so that the target shares no struct or array at the first level.

#include "engine/core/value.h"

namespace skirmada {

// The value under the last key of the chain struct.k1.k2..., or undefined as soon as a step
// before the last holds no struct (or when no key is given). The result is not a copy.
engine::Value struct_struct_get(engine::Args args);
template <class... A>
engine::Value struct_struct_get(const A&... args) {
  const engine::Value list[] = {engine::Value(args)..., engine::undefined};
  return struct_struct_get(engine::Args(list, sizeof...(args)));
}
// The innermost struct along the path (an array of names or a path string), adding an empty
// struct for every missing step. Existing steps are never replaced.
engine::Value struct_struct_getcreate(const engine::Value& s, const engine::Value& path);
// Copies the named variables (default: all) from source to target, skipping undefined values;
// structs arrive as copies made through JSON (struct_clone), arrays as shallow copies.
engine::Value struct_copy_variables(const engine::Value& source, const engine::Value& target,
                                    const engine::Value& names = engine::undefined);

}  // namespace skirmada
