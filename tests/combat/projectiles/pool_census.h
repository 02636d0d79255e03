#pragma once
// How many instances of some pooled objects exist: running, and waiting in their pools (returned
// this frame or available for reuse). Flat across frames once the pools are warm.

#include <initializer_list>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/core/patterns/instance_pool.h"

namespace skirmada::testing {

inline double pooled_and_running(std::initializer_list<engine::Value> objects,
                                 std::initializer_list<const char*> pools) {
  double n = 0;
  for (const engine::Value& object : objects) n += engine::instance_number(object);
  for (const char* name : pools) {
    const engine::Value pool = engine::struct_get(INSTANCE_POOLS, name);
    if (!pool.is_struct_value()) continue;
    n += engine::ds_list_size(pool["pooled"]) + engine::ds_list_size(pool["to_pool"]);
  }
  return n;
}

}  // namespace skirmada::testing
