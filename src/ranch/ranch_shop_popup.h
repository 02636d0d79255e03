#pragma once
// The merchant's popup "ranch_shop_ui" on the ranch screen: a header, the merchant's portrait
// on its top-left corner, the left section with the restock row, the item grid and the dismiss
// row, and the right section "ranch_shop_tooltip_container" that the selected entry's tooltip
// fills. The popup is open exactly while its root frame exists.

#include "engine/core/value.h"

namespace skirmada {

// Opens the popup on "ranch_main_area" ("sfx_ui_merchant_show", else "sfx_ui_purchase") and
// selects "ranch_shop_item_0". Nothing while the popup is open already or the ranch screen is
// missing.
void ranch_shop_spawn();
// The left section's three cells: the restock row, the item grid "ranch_shop_purchasable_items"
// (one cell per stock entry, rebuilt on "shop_reroll") and the dismiss row.
engine::Value ranch_shop_items_cells();
// "Ranch Shop Dismiss Button": its "DISMISS" button closes the popup, except on the run's first
// shop while the free Dude Juice waits ("You forgot your free Dude Juice!"): then nothing else
// happens. Closing clears RANCH_POPUP_SHOWING, plays "sfx_ui_merchant_hide", destroys the
// popup, saves the run and emits "ranch_popup_dismiss".
engine::Value ranch_shop_dismiss_frame();

}  // namespace skirmada
