#pragma once
// The merchant's price tag: a framed box with an entry's price ("FREE" at 0), grey while the
// player cannot afford the entry, a done mark once it is bought, and two brackets around a relic
// that the coupon put on sale. Used by the shop's item cells and its purchase panel.

#include "engine/core/value.h"

namespace skirmada {

// The "Item Price" definition for the entry (a RanchShopItem, kept by reference), height and
// width in the framework's size units (width undefined: 0.3), and the background of the
// affordable state (undefined: RGB (39, 39, 39) in the dark interface, else RGB (157, 13, 40)).
// Its price is taken now and again on every "relic_purchase"; cash and the bought flag are read
// at each draw.
engine::Value ranch_shop_item_price_frame(const engine::Value& entry, const engine::Value& height,
                                          const engine::Value& width = engine::undefined,
                                          const engine::Value& bg_color = engine::undefined);

}  // namespace skirmada
