#include "src/items/consumables.h"

#include "src/core/geometry/vec2.h"

namespace skirmada {

using namespace engine;

void init_consumables() {
  CONSUMABLES = struct_create();
  CONSUMABLE_IDS = array_create(0);
}

void init_food_types() {
  FOOD = struct_create();
  FOOD_IDS = array_create(0);
}

void food_stats_apply() {}

bool consumable_targeting_active() { return !CONSUMABLE_TARGETING_MODE.is_undefined(); }

void consumable_targeting_clear() { CONSUMABLE_TARGETING_MODE = engine::undefined; }

void consumable_targeting_set_pos(const Value& x, const Value& y) {
  CONSUMABLE_TARGETING_POS = Value(struct_new<Vec2>(x, y));
}

Value consumable_get(const Value& consumable_id) {
  if (!consumable_id.is_string()) return undefined;
  return struct_get(CONSUMABLES, consumable_id.str());
}

void consumable_targeting_draw_ground() {
  if (!consumable_targeting_active()) return;
  const Value info = consumable_get(CONSUMABLE_TARGETING_MODE);
  const Value draw = info.is_struct_value() ? info["targeting_draw_ground"] : Value();
  if (draw.is_method()) draw();
}

Value active_consumables_get_speed_override() { return undefined; }

void active_consumable_clear() { CONSUMABLES_ACTIVE = array_create(0); }

}  // namespace skirmada
