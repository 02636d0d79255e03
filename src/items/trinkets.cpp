#include "src/items/trinkets.h"

namespace skirmada {

using namespace engine;

void init_trinkets() {
  TRINKETS = struct_create();
  TRINKET_IDS = array_create(0);
}

}  // namespace skirmada
