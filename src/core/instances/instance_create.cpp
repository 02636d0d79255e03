/*
 * Wraps instance_create_depth with depth 0 and builds the unique and offscreen variants on top of
 * that.
 */
#include "src/core/instances/instance_create.h"

#include "engine/world/instance.h"
#include "src/graphics/view.h"

namespace skirmada {

using namespace engine;

Value instance_create(const Value& object) { return instance_create_depth(0, 0, 0, object); }

Value instance_create(const Value& x, const Value& y, const Value& object) {
  return instance_create_depth(real(x), real(y), 0, object);
}

Value instance_create_unique(const Value& object) {
  if (instance_exists(object)) return Value(noone);
  return instance_create(object);
}

Value instance_create_unique(const Value& x, const Value& y, const Value& object) {
  if (instance_exists(object)) return Value(noone);
  return instance_create(x, y, object);
}

Value instance_create_offscreen(const Value& object) {
  // With the view's corner at (200, 100) the instance starts at (-800, -900).
  return instance_create(view_left() - 1000, view_top() - 1000, object);
}

}  // namespace skirmada
