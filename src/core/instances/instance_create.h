#pragma once
// Creating instances: at depth 0, only when none exists yet, or far outside the view.

#include "engine/core/value.h"

namespace skirmada {

// A new instance of the object at (0, 0), or at (x, y), always at depth 0; its Create event has
// run when the call returns.
engine::Value instance_create(const engine::Value& object);
engine::Value instance_create(const engine::Value& x, const engine::Value& y,
                              const engine::Value& object);
// The same, but only when no instance of the object exists: otherwise nothing is created and the
// result is -4 (no instance), not the existing instance.
engine::Value instance_create_unique(const engine::Value& object);
engine::Value instance_create_unique(const engine::Value& x, const engine::Value& y,
                                     const engine::Value& object);
// A new instance 1000 units to the left of and above the view's top-left corner.
engine::Value instance_create_offscreen(const engine::Value& object);

}  // namespace skirmada
