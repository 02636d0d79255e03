#pragma once
// The small square cell of one collectible (a dude type, relic or trinket): its icon on a
// rounded background in the collectible's state colour for a tier, the icon hidden through the
// undiscovered shader of the UI mode until the collectible is discovered. A discovered relic or
// trinket cell answers the pointer: hovering shows the item's tooltip (a trinket's with its star
// badge), a click opens its summary. And the hover card of a collectible's star: the text, the
// line on what collectibles unlock and, for trinkets, the panel of every trinket's cell.

#include "engine/core/value.h"
#include "src/meta/collectibles/run_end_rows.h"  // LOSS_COLLECTIBLES_ICON_SIZE

namespace skirmada {

// The cell of the id in the tier (undefined: TIER); size undefined gives
// round(LOSS_COLLECTIBLES_ICON_SIZE x scale).
engine::Value collectible_item_status_row_cell(const engine::Value& id,
                                               const engine::Value& scale = engine::undefined,
                                               const engine::Value& tier = engine::undefined,
                                               const engine::Value& size = engine::undefined);

// The card 1200 x scale wide (scale undefined: 1): a box with the text, a box with the line on
// what collectibles unlock, and with show_trinkets (default false) the trinket panel of the tier.
engine::Value collectible_item_status_hover_frame(
    const engine::Value& text, const engine::Value& scale = engine::undefined,
    const engine::Value& show_trinkets = engine::undefined,
    const engine::Value& tier = engine::undefined);

// Every shown trinket's cell for the tier, eight to a row, each cell sized so that a row fills the
// width less the holder's padding on both sides; undefined in the collection room.
engine::Value collectible_status_trinkets_container(const engine::Value& width,
                                                    const engine::Value& padding,
                                                    const engine::Value& tier = engine::undefined);

}  // namespace skirmada
