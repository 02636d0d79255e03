#pragma once
// The star badge of a collectible for the tooltips and item frames of other screens, placed in
// the bottom-left corner of the frame that holds it: a star in the state colour of the tier
// (black while only discovered, silver, gold) whose hover and click show how to earn the next
// star, or the "Undiscovered" label. And the card that a dude type's star shows: the text over
// the dude type's run-end row of status cells.

#include "engine/core/value.h"

namespace skirmada {

// The badge of the id in the tier (undefined: TIER) at the scale (undefined: 1), or undefined
// for an id that is no collectible.
engine::Value collectibles_item_status_frame(const engine::Value& collectible_id,
                                             const engine::Value& scale = engine::undefined,
                                             const engine::Value& tier = engine::undefined);

// The text in a header as wide as a run-end row of eight cells, over the status cells of the
// collectible's run-end row for the tier; in the collection room the collectible hover card
// instead; undefined when the collectible has no run-end row.
engine::Value collectible_dude_status_tooltip(const engine::Value& collectible_id,
                                              const engine::Value& text,
                                              const engine::Value& scale = engine::undefined,
                                              const engine::Value& tier = engine::undefined);

}  // namespace skirmada
