#include "src/battle/arena_modifiers.h"

namespace skirmada {

using namespace engine;

void init_arena_modifiers() {
  ARENA_MODIFIERS = struct_create();
  ARENA_MODIFIER_IDS = array_create(0);
}

void arenamods_push_stats() {}

}  // namespace skirmada
