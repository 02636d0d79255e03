#include "src/battle/arena_modifiers.h"

#include "engine/world/room.h"
#include "src/startup/o_persistent_controller.h"

namespace skirmada {

using namespace engine;

void init_arena_modifiers() {
  ARENA_MODIFIERS = struct_create();
  ARENA_MODIFIER_IDS = array_create(0);
}

Value arenamod_get(const Value& id) {
  if (!id.is_string()) return undefined;
  return struct_get(ARENA_MODIFIERS, id.str());
}

bool arena_modifier_is_active(const Value& id) {
  return array_contains(ARENA_MODIFIERS_ACTIVE, id) && room() == room_battle();
}

void arenamods_push_stats() {}

}  // namespace skirmada
