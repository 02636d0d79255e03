#pragma once
// The tier choice of a new run. It is offered once a dude type holds its silver star on tier 1,
// which needs the collectibles' stars; until they exist it is never offered.

#include "engine/core/value.h"

namespace skirmada {

// Whether the player may choose the tier of a new run; false while no star can be held.
bool tier_selection_modal_can_spawn();
// Opens, as a popup, one button per tier for the mode: the ensemble screen of that tier for
// "custom", else new_run_prompt(mode, tier).
void tier_selection_modal_spawn(const engine::Value& game_mode);

}  // namespace skirmada
