#pragma once
// One of the five slots of the ensemble screen's team row, "ensemble_flyer_slot_" + its index.

#include "engine/core/value.h"

namespace skirmada {

// With a selected type at the slot: the grid's cell of that type with a fixed ink border. Else
// an empty square (ink fill, an elastic "ensemble_flyer_refresh" pop on its scale), ignoring
// clicks while the slot is open (below ENSEMBLE_FLYERS_NUM_UNLOCKED); a locked one shows the
// lock and, clicked, plays the click, pops and says how slots are unlocked.
engine::Value ensemble_flyer_team_frame(const engine::Value& slot, const engine::Value& tier);

}  // namespace skirmada
