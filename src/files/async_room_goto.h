#pragma once
// A room change that waits until the file manager has no save operations and is not loading.

#include "engine/core/value.h"

namespace skirmada {

// Replaces any pending delayed room change by one to this room; the change happens in a later
// step of the room goer, never inside this call.
void async_room_goto(const engine::Value& room);

}  // namespace skirmada
