#pragma once
// The ranch's tutorial tips: the dude-juice tip of the ranch screen and the in-combat one, and
// the roster reordering tip at the foot of the roster list.

#include "engine/core/value.h"

namespace skirmada {

// True once the in-combat dude-juice tip has been shown; the profile reset sets it back, no save
// keeps it.
inline engine::Value COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;

// During combat, once per save, opens the dude-juice tip when dudes need reviving and dude juice
// is owned and ready. No consumable is owned before the consumables exist, so nothing opens.
void check_spawn_emergency_dude_juice_tutorial();
// Attaches the dude-juice tip "dude_juice_tutorial_frame" to "ranch_main_area", unless dude juice
// was used before, no dude is unconscious, the unconscious dudes are fewer than 0.4 of the
// roster, the dude juice's button is missing or the tip is open already.
void spawn_dude_juice_tutorial();

// The reordering tip "dude_reordering_tutorial_frame", or undefined once the roster has been
// reordered, while fewer than three dude types stand on it or when nothing of the team (a
// roster dude type, an acquired relic or trinket) is positional.
engine::Value dude_reordering_tutorial_frame();
// Registers the reordering tip's two texts.
void init_reordering_tutorial_loctext();

}  // namespace skirmada
