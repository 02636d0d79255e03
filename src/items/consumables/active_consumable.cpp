/*
 * Registers running consumable effects, advances their timed states and finds the lowest speed
 * they ask for.
 */
#include "src/items/consumables/active_consumable.h"

#include "engine/core/method.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

void active_consumable_state_advance(const Value& vars) {
  if (!static_cast<bool>(AUTO_SCREENSHOTTING)) {
    const double delta = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
    vars.set("state_timer", vars["state_timer"] + Value(delta));
  }
  const int64_t before = static_cast<int64_t>(vars["state"].number());
  // At most one state is passed per call and the surplus time is dropped: with a limit of 0.5, a
  // timer at 0.49 plus 0.02 gives the next state and timer 0, not 0.01. The state must still be an
  // index of state_maxtimes when this is called.
  if (vars["state_timer"] >= vars["state_maxtimes"].at(before)) {
    vars.set("state", Value::int64(before + 1));
    vars.set("state_timer", 0);
  }
}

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
  // One shared empty function stands in for a missing update, so the battle's loop can call update
  // on each record without a test.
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
