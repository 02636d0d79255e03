#include "src/battle/bosses.h"

namespace skirmada {

using namespace engine;

void init_bosses() {
  BOSS_FIGHTS = struct_create();
  BOSS_FIGHT_IDS = array_create(0);
}

void init_the_goat() {}
void init_vevizodaz() {}
void init_the_vozezer() {}
void init_vevizodaz_traits() {}

}  // namespace skirmada
