#include "src/graphics/o_ql_particle_master.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

void o_ql_particle_master_register() {
  object_register<o_ql_particle_master>("o_ql_particle_master", {.persistent = true});
}
Value o_ql_particle_master_object() { return object_of<o_ql_particle_master>(); }

}  // namespace skirmada
