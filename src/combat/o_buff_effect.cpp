#include "src/combat/o_buff_effect.h"

#include "engine/world/object.h"
#include "src/graphics/depths.h"

namespace skirmada {

using namespace engine;

Value o_buff_effect_register() { return object_register<o_buff_effect>("o_buff_effect"); }

Value o_buff_effect_object() { return object_of<o_buff_effect>(); }

void o_buff_effect::on_create() { set_depth_default(); }

}  // namespace skirmada
