#include "src/online/o_save_and_exit.h"

#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/platform/platform_checks.h"
#include "src/run/save_progress.h"

namespace skirmada {

using namespace engine;

Value o_save_and_exit_register() { return object_register<o_save_and_exit>("o_save_and_exit"); }
Value o_save_and_exit_object() { return object_of<o_save_and_exit>(); }

void o_save_and_exit::on_create() {
  force_save_everything();
  if (on_android()) {
    room_goto(room_get_index("rm_mainmenu"));
    return;
  }
  game_end();
}

}  // namespace skirmada
