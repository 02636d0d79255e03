#pragma once
// The merchant's tooltip: the selected stock entry's name, large icon, description and purchase
// panel, shown in the popup's "ranch_shop_tooltip_container". Its header also serves the hover
// cards of relics, consumables and dude types.

#include "engine/core/value.h"

namespace skirmada {

// Empties "ranch_shop_tooltip_container".
void ranch_tooltip_clear();
// Empties the container and adds the entry's tooltip as its only cell.
void ranch_shop_tooltip_populate(const engine::Value& entry);
// "Ranch Shop Tooltip Frame": header, icon, description and purchase panel of the entry.
engine::Value ranch_shop_tooltip(const engine::Value& entry);
// "Name and Filigree": the entry's name ("dude": the type's singular name; "relic",
// "consumable": its name; else empty) on a plate padded round(30 x scale) on each side, at
// 0.9 x scale of the header font, over a filigree strip. Scale undefined is 1.
engine::Value ranch_shop_tooltip_header(const engine::Value& entry,
                                        const engine::Value& scale = engine::undefined);

}  // namespace skirmada
