#pragma once
// Relic reward cards: which relics an offer of the relic stash shows, and the card of one relic
// (its name on a plate under a filigree strip, its icon floating in a circle on a panel with
// its star badge and source badge, and its description). Plain frame definitions: the caller
// parses them or adds them as cells.

#include "engine/core/value.h"

namespace skirmada {

// One card per relic offered after reroll_number rerolls (undefined: 0), in stash order: the
// stash stored in ROUND_END_REWARDS.relics at that index, else a fresh stash. Walking from the
// last entry back, an entry owned, held by the scavenger or naming no registered relic (logged)
// is replaced by one random relic, neither owned nor held by the scavenger, of a stash drawn
// without every id listed at that moment, or dropped when that stash has none.
engine::Value _relic_reward_cells(const engine::Value& reroll_number = engine::undefined);
// The card of the relic, width wide (undefined: FLYER_WIDTH) with an icon panel height high
// (undefined: 350), tagged "free_relic", its relic in `properties.relic_id`, and an animator
// "reroll_bounce" that runs only when played.
engine::Value free_relic_frame(const engine::Value& relic_id,
                               const engine::Value& width = engine::undefined,
                               const engine::Value& height = engine::undefined);

}  // namespace skirmada
