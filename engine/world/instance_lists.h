#pragma once
// The lists of instances that `with` walks for an object target, for code that keeps its own
// index over them (a grid by position, for instance) and must see when they change.

#include <cstdint>
#include <vector>

#include "engine/world/instance.h"

namespace engine {

// The instances of the object and of its descendants in creation order, as `with` visits them:
// destroyed and deactivated ones stay in it until the end-of-frame collection (`with` skips
// them by Instance::live()). Empty when the object never had an instance.
const std::vector<Instance*>& object_instance_list(const ObjectInfo& object) noexcept;

// A count that changes whenever an instance joins or leaves the object's list (its creation, the
// collection of the destroyed, a reset of every instance). Equal counts mean an equal list.
uint64_t object_list_version(const ObjectInfo& object) noexcept;

}  // namespace engine
