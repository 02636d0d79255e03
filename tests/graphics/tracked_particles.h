/*
 * Adds up the live particles of the systems kept by the first particle master instance, walking
 * its list of keys and looking each one up in the struct of systems.
 */
#pragma once
// The particles alive in every system that the particle master tracks.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/world/instance.h"
#include "src/graphics/o_ql_particle_master.h"

namespace skirmada::testing {

inline double tracked_particle_count() {
  using namespace engine;
  double n = 0;
  const Value master = instance_find(o_ql_particle_master_object(), 0);
  const Value list = variable_instance_get(master, "pt_systems_list");
  const Value systems = variable_instance_get(master, "pt_systems");
  // The keys become strings because struct fields are looked up by name.
  for (const Value& key : array_items(list)) {
    n += part_particles_count(struct_get(systems, engine::string(key))["particle_system"]);
  }
  return n;
}

}  // namespace skirmada::testing
