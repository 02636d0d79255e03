/*
 * Keeps the trinket definitions apart from the equipment state, so clearing what is equipped
 * leaves the definitions in place, and answers a look-up with undefined when the id is not a
 * string.
 */
#include "src/items/trinkets.h"

namespace skirmada {

using namespace engine;

void init_trinkets() {
  TRINKETS = struct_create();
  TRINKET_IDS = array_create(0);
}

void trinkets_clear() {
  TRINKETS_EQUIPPED = struct_create();
  DUDE_TYPE_TRINKETS = struct_create();
  TRINKET_IDS_OWNED = array_create(0);
}

Value trinket_get_dude_type(const Value& trinket_id) {
  if (!trinket_id.is_string()) return undefined;
  return struct_get(TRINKETS_EQUIPPED, trinket_id.str());
}

Value trinket_get_info(const Value& trinket_id) {
  if (!trinket_id.is_string()) return undefined;
  return struct_get(TRINKETS, trinket_id.str());
}

}  // namespace skirmada
