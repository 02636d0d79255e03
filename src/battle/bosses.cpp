#include "src/battle/bosses.h"

namespace skirmada {

using namespace engine;

void init_bosses() {
  BOSS_FIGHTS = struct_create();
  BOSS_FIGHT_IDS = array_create(0);
}

}  // namespace skirmada
