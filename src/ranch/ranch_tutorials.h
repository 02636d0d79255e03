#pragma once
// The ranch's tutorial tips: the dude-juice tip of the ranch screen and the in-combat one, and
// the roster reordering tip at the foot of the roster list.

#include "engine/core/value.h"

namespace skirmada {

// True once the in-combat dude-juice tip has been shown; the profile reset sets it back, no save
// keeps it.
inline engine::Value COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;

// After a knock-out in combat: opens the combat tip when the battle is about to be lost with dude
// juice in hand (one dude standing, at least 3 revivable, at least 3 enemies alive, the juice
// owned and ready), once per program start.
void check_spawn_emergency_dude_juice_tutorial();
// The combat tip "dude_juice_combat_tutorial" on "combat_ui", pointing down at the juice's
// button in the hotbar; it pauses the battle and keeps the consumables ready while it stands,
// and resumes the battle when it goes. Not in the underground match, not for a player whose
// best run reached round 60, and not without the juice's button.
void spawn_combat_dude_juice_tutorial_frame();
// Attaches the ranch tip "dude_juice_tutorial_frame" to "ranch_main_area", pointing at the
// juice's button, unless dude juice was ever used, fewer than 0.4 of the roster's dudes are
// revivable, the juice's button is missing or the tip is open already.
void spawn_dude_juice_tutorial();

// The reordering tip "dude_reordering_tutorial_frame", or undefined once the roster has been
// reordered, while fewer than three dude types stand on it or when nothing of the team (a
// roster dude type, an acquired relic or trinket) is positional.
engine::Value dude_reordering_tutorial_frame();

}  // namespace skirmada
