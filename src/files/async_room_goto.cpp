/*
 * Keeps one pending room change: existing room goers are destroyed before a new one is created and
 * handed the destination.
 */
#include "src/files/async_room_goto.h"

#include "engine/world/instance.h"
#include "src/core/instances/instance_create.h"
#include "src/startup/o_room_goer.h"

namespace skirmada {

using namespace engine;

void async_room_goto(const Value& room) {
  const Value goer_object = o_room_goer_object();
  with(goer_object, [] { instance_destroy(); });
  const Value goer = instance_create(0, 0, goer_object);
  if (o_room_goer* g = instance_get<o_room_goer>(goer)) g->room_destination = room;
}

}  // namespace skirmada
