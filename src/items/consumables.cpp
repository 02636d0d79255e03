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

}  // namespace skirmada
