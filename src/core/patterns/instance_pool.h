#pragma once
// Pools of deactivated instances, by name.
//
// A short-lived battle effect or projectile is not destroyed when it is done: it returns itself,
// deactivated, to its named pool (instance_add_to_pool), and spawners take it back
// (instance_create_pooled, instance_get_from_pool). A returned instance becomes available only
// at the next instance_pools_resolve, which the battle controller runs once per frame in its
// begin step; the most recently available instance is taken first. A taken instance comes back
// exactly as it was returned: no Create event runs and nothing is reset, so the taker sets every
// variable it uses.
//
// Each pool remembers the object of the instances returned to it, and an instance can wait in
// a pool only once: returning an instance that is already waiting, returning an instance of
// another object, or asking a pool for another object fails an assertion and changes nothing.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class InstancePool : public engine::Struct {
 public:
  // The pool's name.
  engine::Value id;
  // Instances returned since the last resolve: deactivated, not yet available.
  engine::Value to_pool;
  // Deactivated instances available for reuse; the end of the list is taken first.
  engine::Value pooled;
  // The object of the instances this pool holds; undefined until the first return.
  engine::Value object;

  // A new pool with empty lists, stored in INSTANCE_POOLS under its name.
  explicit InstancePool(const engine::Value& name = engine::undefined);
  static const engine::StructType& type_info();

  // Ids of the instances in to_pool and pooled.
  std::unordered_set<int64_t> waiting;
};

// Pool name to InstancePool. Pools are added on first use and never removed. The struct lives as
// long as the program and is never torn down at exit, when the pools' type may already be gone.
inline const engine::Value& INSTANCE_POOLS = *new engine::Value(engine::struct_create());

// With pool true, deactivates the instance and returns it to the named pool (created when new);
// otherwise destroys it with its Destroy event.
void instance_add_to_pool(const engine::Value& instance, const engine::Value& name,
                          const engine::Value& pool = engine::undefined);
// An available instance of the pool, activated; -4 (no instance) when the pool is missing or has
// none available.
engine::Value instance_get_from_pool(const engine::Value& name);
// An instance of the object at (x, y): taken from the pool, or created (with its Create event)
// when the pool has none available.
engine::Value instance_create_pooled(const engine::Value& x, const engine::Value& y,
                                     const engine::Value& object, const engine::Value& name);
// Makes every returned instance available.
void instance_pools_resolve();
// Forgets every instance of every pool (they are neither destroyed nor reactivated: the room
// end removes them); the pools stay registered.
void instance_pools_clear();

}  // namespace skirmada
