/*
 * Delays a room change in its step event: first a countdown runs out, then the file manager is
 * polled until it is idle.
 */
#include "src/startup/o_room_goer.h"

#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/time/ql_delta_time.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"

namespace skirmada {

using namespace engine;

Value o_room_goer_register() {
  return object_register<o_room_goer>(
      "o_room_goer",
      {.vars = {ENGINE_VAR(o_room_goer, room_destination), ENGINE_VAR(o_room_goer, save_timer)}});
}

Value o_room_goer_object() { return object_of<o_room_goer>(); }

void o_room_goer::on_create() {
  room_destination = -1;
  save_timer = 0.05;
}

void o_room_goer::on_step() {
  if (room_destination == Value(-1)) {
    instance_destroy();
    return;
  }
  if (save_timer > Value(0)) {
    save_timer = save_timer - SECONDS_SINCE_UPDATE;
    // A save still pending restarts the wait, so the countdown has to run out once more after the
    // saves are done; during loading it is left to run down.
    if (async_manager_has_save_operations() && !async_manager_is_loading()) save_timer = 0.05;
    return;
  }
  if (!async_manager_has_save_operations() && !async_manager_is_loading()) {
    room_goto(room_destination);
  }
}

}  // namespace skirmada
