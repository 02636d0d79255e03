#pragma once
// The stat sheet of an enemy type: its name over one row per combat stat it has and, in the
// custom matchup editor's room, its difficulty, rounds and power scores. A definition for the
// hover tooltip.

#include "engine/core/value.h"

namespace skirmada {

// The sheet of the enemy type, or undefined when not one stat row is shown.
engine::Value enemy_stats_frame(const engine::Value& enemy_type_id);

}  // namespace skirmada
