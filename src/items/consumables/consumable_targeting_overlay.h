#pragma once
// The panel of type counters that stands beside the targeting panel while the Meteor or the
// Burner Phone is aimed: one frame per enemy type (Meteor) or dude type (Burner Phone) with the
// type's icon and how many fighters of it the aim covers, shown only while that number is above
// zero. The counts are filled by the consumable's own targeting code, in its
// `targeting_variables`; the panel only reads them.

#include "engine/core/value.h"

namespace skirmada {

// The Meteor's panel: a frame "targeting_frame_enemy_" + type for every name of
// ANIMAL_IDS_BY_TYPE in ascending order, counting `num_enemies_captured` of the "meteor".
engine::Value consumable_targeting_enemy_overlay();
// The Burner Phone's panel: a frame "targeting_frame_dude_" + type for every type of
// ROSTER_ORDER, then every other name of DUDE_TALLY, counting `num_zuvov_captured` of the
// "clumpy_potion".
engine::Value consumable_targeting_dude_overlay();

}  // namespace skirmada
