/*
 * Gives the calling instance its drawing depth by walking from its object up the parent chain
 * until a shared engine map has an entry. init_depths must have run first, because each step of
 * the walk queries that map.
 */
#include "src/graphics/depths.h"

#include <string>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"

namespace skirmada {

using namespace engine;

void init_depths() { DEPTHS = ds_map_create(); }

void set_depth_default() {
  Instance* self = self_instance_for("set_depth_default");
  if (!self) runtime_error("set_depth_default :: not called by an instance");
  Value candidate = self->object_index.value();
  double result = 0;
  for (;;) {
    // The object itself is tested before any ancestor, so a child's own row overrides an inherited
    // one.
    if (ds_map_exists(DEPTHS, candidate)) {
      result = real(ds_map_find_value(DEPTHS, candidate));
      break;
    }
    candidate = object_get_parent(candidate);
    // The engine answers -100 past a root object and -1 for a value that names no object.
    if (candidate.is_numeric() && (candidate.number() == -1 || candidate.number() == -100)) {
      break;
    }
  }
  self->depth = result;
}

}  // namespace skirmada
