#pragma once
// The ensemble screen's grid of dude types: one row per family, the family's icon first, then
// its dude types (temporary summons left out). A dude type's cell opens its flyer panel when it
// may be pre-posted for the tier, else a toast says why not; the team row's filled slots are
// the same cell with a fixed border.

#include "engine/core/value.h"

namespace skirmada {

// The rows for the tier, in DUDE_TAG_IDS order.
engine::Value _ensemble_mode_dude_grid(const engine::Value& tier);
// One dude type's cell: ENSEMBLE_MODE_ICON_SIZE square, a "button" format with the click sound
// and {dude_type_id, tier}; a background in the type's collectible colour in the tier only when
// the type is selectable, its border cream while the type is in the selection (ink with
// fixed_border, default false), then the type's icon.
engine::Value _ensemble_mode_dude_selector_frame(const engine::Value& dude_type_id,
                                                 const engine::Value& tier,
                                                 const engine::Value& fixed_border = false);

}  // namespace skirmada
