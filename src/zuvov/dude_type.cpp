#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

Value dude_type_get(const Value& type_id) {
  if (!type_id.is_string()) return undefined;
  return struct_get(DUDE_TYPES, type_id.str());
}

}  // namespace skirmada
