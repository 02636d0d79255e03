#include "src/battle/o_gameplay.h"

#include "engine/world/object.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"

namespace skirmada {

using namespace engine;

Value o_gameplay_register() { return object_register<o_gameplay>("o_gameplay"); }

Value o_gameplay_object() { return object_of<o_gameplay>(); }

void o_gameplay::on_create() { set_depth_default(); }

void o_gameplay::on_room_end() { layersprite_delete_all(); }

}  // namespace skirmada
