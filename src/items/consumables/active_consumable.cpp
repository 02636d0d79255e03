#include "src/items/consumables/active_consumable.h"

#include "engine/core/method.h"

namespace skirmada {

using namespace engine;

const StructType& ActiveConsumable::type_info() {
  static const StructType t(
      "ActiveConsumable", nullptr,
      {ENGINE_FIELD(ActiveConsumable, variables), ENGINE_FIELD(ActiveConsumable, update)},
      struct_factory<ActiveConsumable>);
  return t;
}

ActiveConsumable::ActiveConsumable(const Value& variables_, const Value& update_)
    : Struct(type_info()) {
  const Value self = Value(this);
  variables = variables_;
  static const Value nothing = function_value([](const Value&, Args) { return Value(); });
  update = method(self, update_.is_method() ? update_ : nothing);
  array_push(CONSUMABLES_ACTIVE, self);
}

void active_consumable_clear() { CONSUMABLES_ACTIVE = array_create(0); }

Value active_consumables_get_speed_override() {
  Value result;
  for (const Value& record : array_items(CONSUMABLES_ACTIVE)) {
    const Value spd = record["variables"]["spd"];
    if (spd.is_undefined()) continue;
    if (result.is_undefined() || spd < result) result = spd;
  }
  return result;
}

}  // namespace skirmada
