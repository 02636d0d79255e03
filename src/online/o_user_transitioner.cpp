#include "src/online/o_user_transitioner.h"

#include "engine/world/object.h"
#include "src/graphics/resolution.h"
#include "src/run/global_save.h"
#include "src/run/run_load.h"
#include "src/startup/developer_mode.h"

namespace skirmada {

using namespace engine;

Value o_user_transitioner_register() {
  return object_register<o_user_transitioner>("o_user_transitioner");
}
Value o_user_transitioner_object() { return object_of<o_user_transitioner>(); }

void o_user_transitioner::on_create() {
  developer_mode_refresh();
  // The first real sizing of the screen, once the settings are in place.
  resolution_set();
  // The signed-in user's profile, then their run.
  load_global_progress();
  load_progress();
}

}  // namespace skirmada
