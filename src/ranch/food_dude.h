#pragma once
// The food dude's visit as the ranch asks about it, and its run state: the meals on offer
// (FoodDudeOption records: food type `type`, `secondary_stat`), the index of the chosen one (-1
// for none) and whether it was eaten.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value FOOD_DUDE_OPTIONS = engine::array_create(0);
inline engine::Value FOOD_DUDE_OPTION_SELECTED = -1;
inline engine::Value FOOD_CONSUMED = false;

// The food dude visits this round and nothing was eaten.
bool food_dude_can_spawn();
// Opens "food_dude_ui".
void food_dude_spawn();
// The popup card of a meal (a struct with `type` and `secondary_stat`) at the scale: the food
// type's name over its icon and the stats it raises.
engine::Value food_get_popup_tooltip_frame(const engine::Value& food,
                                           const engine::Value& scale = engine::undefined);

}  // namespace skirmada
