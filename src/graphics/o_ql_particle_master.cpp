#include "src/graphics/o_ql_particle_master.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_ql_particle_master_register() {
  return object_register<o_ql_particle_master>("o_ql_particle_master", {.persistent = true});
}
Value o_ql_particle_master_object() { return object_of<o_ql_particle_master>(); }

}  // namespace skirmada
