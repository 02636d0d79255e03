#pragma once
// The food registry. The food types come with the food; until then it holds none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value FOOD = engine::struct_create();      // food type id -> FoodType
inline engine::Value FOOD_IDS = engine::array_create(0);  // in definition order

void init_food_types();
// Adds the stat bonuses of every food a dude type has eaten to its stat template. Eating comes
// with the food; until then no type has eaten any, and nothing changes.
void food_stats_apply();

}  // namespace skirmada
