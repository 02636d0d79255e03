#include "src/graphics/o_shadows.h"

#include "engine/world/object.h"
#include "src/graphics/depths.h"

namespace skirmada {

using namespace engine;

Value o_shadows_register() { return object_register<o_shadows>("o_shadows"); }

Value o_shadows_object() { return object_of<o_shadows>(); }

void o_shadows::on_create() { set_depth_default(); }

}  // namespace skirmada
