#pragma once
// The objects and rooms of the game so far, registered in one fixed order before the first room
// is entered, until the start-up registration table lists them: the start-up room (index 0,
// placing o_init), the user-transition room (placing o_user_transitioner), and the ranch and
// battle rooms, still empty.

#include "engine/core/value.h"

namespace skirmada {

// Registers every object of the game so far, parents before children, in a fixed order.
void startup_objects_register();
// Registers the rooms (the start-up room first); needs the objects.
void startup_rooms_register();

// The rooms by role (-1 while unregistered).
engine::Value room_startup();
engine::Value room_user_transition();

}  // namespace skirmada
