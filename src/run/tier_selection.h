#pragma once
// The tier choice of a new run: a modal headed by the game mode with one cell per tier (its name,
// icon and star bars) over the selected tier's body (its dude grid, its modifiers and the choose
// button). It is offered once a dude type holds its silver star in tier 1.

#include "engine/core/value.h"

namespace skirmada {

// Whether some dude type has its silver star in tier 1, this run's included.
bool tier_selection_modal_can_spawn();
// Opens "tier_selection_modal" for the mode as a popup and selects tier 1 (in the battle room the
// run's tier), which fills the body.
void tier_selection_modal_spawn(const engine::Value& game_mode);
// The tier cells "tier_selector_1" .. of the mode, tier 1 first; selecting one fills the body.
engine::Value tier_selection_selector_cells(const engine::Value& game_mode);
// Replaces the open modal's body ("tier_selector_body") with the tier's.
void tier_selector_populate_body(const engine::Value& tier, const engine::Value& game_mode);

}  // namespace skirmada
