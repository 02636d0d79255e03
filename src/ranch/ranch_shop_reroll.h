#pragma once
// The merchant's restock row: the "RESTOCK" button, the price of the next restock and, while a
// Pocket Dice is owned, the Pocket Dice's own button.

#include "engine/core/value.h"

namespace skirmada {

// "Reroll Ranch Shop Button". The button is usable while CASH covers shop_get_reroll_cost; a
// press pays, uses up the free restock or counts one, rebuilds the stock as a restock, emits
// "shop_reroll", counts "out_of_stock" and saves the run. On "consumable_purchased" the row
// gains the Pocket Dice cell "pocket_dice_shop" once one is owned.
engine::Value ranch_shop_reroll_frame();

}  // namespace skirmada
