#pragma once
// One row of the merchant's item grid: the entry's icon on a square, its name and kind, and its
// price tag. Selecting the row shows the entry's tooltip.

#include "engine/core/value.h"

namespace skirmada {

// Whether the stock entry names a relic or consumable that this build defines. A save of
// another version may hold one it lacks: such an entry stays in the stock but gets no cell.
bool ranch_shop_item_is_known(const engine::Value& entry);
// The cell "ranch_shop_item_" + index for the entry at the index of RANCH_SHOP_ITEMS, keeping
// the entry itself as its button's `shop_item`; its selection fills the tooltip. Undefined
// (logged) for an entry that is not known.
engine::Value ranch_shop_selectable_item_cell(const engine::Value& index);

}  // namespace skirmada
