/*
 * Resets the food registry to empty; applying food stats changes nothing.
 */
#include "src/items/consumables/food.h"

namespace skirmada {

using namespace engine;

void init_food_types() {
  FOOD = struct_create();
  FOOD_IDS = array_create(0);
}

void food_stats_apply() {}

}  // namespace skirmada
