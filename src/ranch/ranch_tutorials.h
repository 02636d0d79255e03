#pragma once
// The ranch's tutorial tips. The tips come with the ranch HUD; until then none opens.

#include "engine/core/value.h"

namespace skirmada {

// True once the in-combat dude-juice tip has been shown; the profile reset sets it back, no save
// keeps it.
inline engine::Value COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;

// During combat, once per save, opens the dude-juice tip when dudes need reviving and dude juice
// is owned and ready. No consumable is owned before the consumables exist, so nothing opens.
void check_spawn_emergency_dude_juice_tutorial();

}  // namespace skirmada
