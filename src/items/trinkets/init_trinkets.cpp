#include "src/items/trinkets/init_trinkets.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/trinkets/trinkets.h"

namespace skirmada {

using namespace engine;

void init_trinkets() {
  TRINKETS = struct_create();
  TRINKET_IDS = array_create(0);
  init_full_game_trinkets();
}

// The further trinkets come after the base ones; none is defined yet.
void init_full_game_trinkets() {}

}  // namespace skirmada
