#include "src/graphics/o_ground_pop.h"

#include "engine/world/object.h"
#include "src/graphics/depths.h"

namespace skirmada {

using namespace engine;

Value o_ground_pop_register() { return object_register<o_ground_pop>("o_ground_pop"); }

Value o_ground_pop_object() { return object_of<o_ground_pop>(); }

void o_ground_pop::on_create() { set_depth_default(); }

}  // namespace skirmada
