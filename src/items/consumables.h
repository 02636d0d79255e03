#pragma once
// The consumable and food registries. The definitions come with the consumables and food; until
// then both hold none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value CONSUMABLES = engine::struct_create();     // id -> ConsumableInfo
inline engine::Value CONSUMABLE_IDS = engine::array_create(0);  // in definition order
inline engine::Value FOOD = engine::struct_create();            // food type id -> FoodType
inline engine::Value FOOD_IDS = engine::array_create(0);        // in definition order

void init_consumables();
void init_food_types();
// Adds the stat bonuses of every food a dude type has eaten to its stat template. Eating comes
// with the food; until then no type has eaten any, and nothing changes.
void food_stats_apply();

}  // namespace skirmada
