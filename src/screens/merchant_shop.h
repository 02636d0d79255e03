#pragma once
// The merchant shop's restock: how many restocks were used this visit, whether the next is free,
// and its price.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The merchant's stock: RanchShopItem records (type "dude", "relic" or "consumable"; value, the
// id; purchased).
inline engine::Value RANCH_SHOP_ITEMS = engine::array_create(0);
// Restocks the merchant for the round. The stock itself comes with the merchant; until then the
// restock empties the stock and the coupon relics (both in place), after keeping a deep copy of
// the stock in RANCH_SHOP_REROLL_PREVIOUS_ITEMS when it is a reroll.
inline engine::Value RANCH_SHOP_REROLL_PREVIOUS_ITEMS = engine::array_create(0);
void ranch_shop_populate(const engine::Value& reroll = engine::undefined);

// The width of one shop section; screens that line up with the shop use it too.
inline engine::Value RANCH_SHOP_SECTION_WIDTH = 1100;
inline engine::Value SHOP_REROLLS_USED = 0;
inline engine::Value SHOP_NEXT_REROLL_FREE = false;

// 0 when the next restock is free; else 25 for each restock used plus one, one fewer with the
// Loyalty Card; never below 0.
double shop_get_reroll_cost();

// Whether the merchant visits this round (round_has_shop of WEEK).
bool ranch_shop_can_spawn();
// Opens the merchant's popup "ranch_shop_ui" on the ranch screen ("sfx_ui_merchant_show").
void ranch_shop_spawn();

}  // namespace skirmada
