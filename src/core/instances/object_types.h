#pragma once
// Checks on the engine's object inheritance.

#include "engine/core/value.h"

namespace skirmada {

// Whether child is parent or inherits from it (through any number of generations). Without a
// child (undefined), the object of the calling instance.
bool parent_heirarchy_contains(const engine::Value& parent,
                               const engine::Value& child = engine::undefined);
// True when the instance's object is the object or one of its first 30 ancestors is; otherwise
// ends the program with "Instance is not the intended object type.".
bool instance_verify_object_type(const engine::Value& instance, const engine::Value& object);

}  // namespace skirmada
