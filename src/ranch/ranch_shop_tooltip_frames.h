#pragma once
// The two frames that show one thing (a dude type, a relic or a consumable) in the merchant's
// tooltip and in the hover cards that reuse it: its large animated icon on a panel with its
// badges, and its description text.

#include "engine/core/value.h"

namespace skirmada {

// For a "dude" entry, "Dude Sprite": the type's portrait swaying over a disc, with the
// collectible badge. For any other entry, "Icon Tooltip Frame": the relic's or consumable's
// icon drifting over a disc (no icon for other kinds), with the collectible badge when
// show_status is true and, for a relic, its source badge. Height is the root's second size
// value (undefined: 0); scale is accepted and changes nothing; show_status undefined is true.
engine::Value ranch_shop_icon_tooltip_frame(const engine::Value& entry,
                                            const engine::Value& height = engine::undefined,
                                            const engine::Value& scale = engine::undefined,
                                            const engine::Value& show_status = engine::undefined);
// The entry's description for the run's tier at the scale (undefined: 1), width 0 and the
// height (undefined: 0); its keywords are clickable only when clickable is left out or true.
engine::Value ranch_shop_tooltip_description_frame(
    const engine::Value& entry, const engine::Value& height = engine::undefined,
    const engine::Value& scale = engine::undefined,
    const engine::Value& clickable = engine::undefined);

}  // namespace skirmada
