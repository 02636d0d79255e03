#include "src/items/consumables.h"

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

Value active_consumables_get_speed_override() { return undefined; }

void active_consumable_clear() { CONSUMABLES_ACTIVE = array_create(0); }

}  // namespace skirmada
