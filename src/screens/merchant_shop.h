#pragma once
// The merchant shop's restock: how many restocks were used this visit, whether the next is free,
// and its price.

#include "engine/core/value.h"

namespace skirmada {

// The width of one shop section; screens that line up with the shop use it too.
inline engine::Value RANCH_SHOP_SECTION_WIDTH = 1100;
inline engine::Value SHOP_REROLLS_USED = 0;
inline engine::Value SHOP_NEXT_REROLL_FREE = false;

// 0 when the next restock is free; else 25 for each restock used plus one, one fewer with the
// Loyalty Card; never below 0.
double shop_get_reroll_cost();

}  // namespace skirmada
