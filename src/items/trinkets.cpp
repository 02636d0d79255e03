#include "src/items/trinkets.h"

namespace skirmada {

using namespace engine;

void init_trinkets() {
  TRINKETS = struct_create();
  TRINKET_IDS = array_create(0);
}

Value trinket_get_dude_type(const Value& /*trinket_id*/) { return undefined; }

}  // namespace skirmada
