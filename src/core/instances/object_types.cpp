/*
 * Answers inheritance questions by object index, either through the engine's ancestor test or by
 * climbing parents one at a time.
 */
#include "src/core/instances/object_types.h"

#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

bool parent_heirarchy_contains(const Value& parent, const Value& child) {
  Value c = child;
  if (c.is_undefined()) {
    if (Instance* self = self_instance()) c = self->object_index.value();
  }
  // Equality is tested separately because an object is not its own ancestor.
  if (parent == c) return true;
  return object_is_ancestor(c, parent);
}

bool instance_verify_object_type(const Value& instance, const Value& object) {
  const Instance* inst = instance_get(instance);
  Value current = inst ? inst->object_index.value() : Value(-1);
  // The step limit ends the climb when the object is not in the chain, as nothing here tests for
  // the top.
  for (int steps = 0; current != object && steps < 30; ++steps) {
    current = object_get_parent(current);
  }
  if (current == object) return true;
  show_error("Instance is not the intended object type.", true);
  return false;
}

}  // namespace skirmada
