#pragma once
// The enemy summary popup: what a click on an enemy of the matchup list or of the scoreboard's
// breakdown opens.

#include "engine/core/value.h"

namespace skirmada {

// The summary's frame tree for the enemy type: 1600 wide, a column of its singular name on a
// gold filigree header, its icon on a 350-high plate and the list of its trait cards in the
// type's order (an empty strip when it has none), in the colours of the interface's mode as it
// is now.
engine::Value ranch_enemy_summary_frame(const engine::Value& enemy_id);
// Opens that summary on the popup tooltip stack.
void ranch_enemy_summary_spawn(const engine::Value& enemy_id);

}  // namespace skirmada
