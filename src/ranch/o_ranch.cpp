#include "src/ranch/o_ranch.h"

#include "engine/world/object.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_hud.h"
#include "src/run/save_progress.h"

namespace skirmada {

using namespace engine;

Value o_ranch_register() { return object_register<o_ranch>("o_ranch"); }
Value o_ranch_object() { return object_of<o_ranch>(); }

void o_ranch::on_create() {
  gameplay_sidebar_refresh_sizes();
  ranch_ui_spawn();
  save_progress();
}

void o_ranch::on_room_end() { ranch_ui_despawn(); }

}  // namespace skirmada
