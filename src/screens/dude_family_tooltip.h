#pragma once
// The card that explains one dude family: its full name between two family icons, its
// description and, outside the collection room, the collectible cells of the family's relics on a
// tier. Built fresh for every hover or click; it follows no later change.

#include "engine/core/value.h"

namespace skirmada {

// The card of the family at the scale (undefined: 1) with the relic states of the tier
// (undefined: TIER).
engine::Value dude_family_hover_tooltip(const engine::Value& tag_id,
                                        const engine::Value& scale = engine::undefined,
                                        const engine::Value& tier = engine::undefined);

}  // namespace skirmada
