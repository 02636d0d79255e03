#include "src/ranch/flyers.h"

#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

Value flyers_get_dude_type_ids(const Value&) { return array_create(0); }

Value get_recruitable_dude_types(const Value&) {
  const Value types = array_of({"basic"});
  for (const Value& id : array_items(FLYERS_POSTED)) {
    if (!array_contains(types, id)) array_push(types, id);
  }
  return types;
}

}  // namespace skirmada
