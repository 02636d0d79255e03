#pragma once
// The purchase panel that ends the merchant's tooltip: a Buy button beside the entry's price
// tag, under a filigree strip. The only place where the merchant's stock becomes owned things.

#include "engine/core/value.h"

namespace skirmada {

// "Shop Purchase Buttton" for the entry (a RanchShopItem, kept by reference). The button takes
// the entry's price now ("GET" at 0, else "BUY"), is usable while CASH is at least that price
// and the entry is not bought, and its press buys the entry: "sfx_ui_purchase", the cash, the
// bought mark, ROUND_END_REWARDS emptied, then by kind the spending statistic, the coupon
// achievement, the relic or consumable and "relic_purchase" or "consumable_purchased". Buying
// saves nothing.
engine::Value ranch_shop_purchase_frame(const engine::Value& entry);

}  // namespace skirmada
