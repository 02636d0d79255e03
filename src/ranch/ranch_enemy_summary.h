#pragma once
// The enemy summary popup of the ranch: what a tap on an enemy row opens on a touch screen.

#include "engine/core/value.h"

namespace skirmada {

// Opens the summary of the enemy type as a popup tooltip: its icon and its name.
void ranch_enemy_summary_spawn(const engine::Value& enemy_id);

}  // namespace skirmada
