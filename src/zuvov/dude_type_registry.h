#pragma once
// The dude type registry's start-up: the scoreboard sources and the health-bar colour that the
// dude classes use, every class registration in its fixed order, and the regular dude "basic",
// registered last, with its ability Mob Mentality.

#include "engine/core/value.h"

namespace skirmada {

// ScoreboardSourceInfo records, created by init_dude_types.
inline engine::Value MICROMANAGE_SCOREBOARD_SOURCE;
inline engine::Value NOVOCAINE_SCOREBOARD_SOURCE;
inline engine::Value TIME_ANOMALY_SCOREBOARD_SOURCE;
inline engine::Value BUNGA_SCOREBOARD_SOURCE;
inline engine::Value EXPLOIT_SCOREBOARD_SOURCE;
inline engine::Value MUMMY_DOOM_SCOREBOARD_SOURCE;
inline engine::Value THRALL_SCOREBOARD_SOURCE;
inline engine::Value THRALL_OVERKILL_SCOREBOARD_SOURCE;
inline engine::Value BURGER_SCOREBOARD_SOURCE;
inline engine::Value RANGER_ARROW_SCOREBOARD_SOURCE;
inline engine::Value SHURIKEN_SCOREBOARD_SOURCE;
// The dentist's health-bar colour: (18, 144, 74) darkened by 0.7.
inline engine::Value NOVOCAINE_HEALTHBAR_COLOR;

// Fills DUDE_TYPES and DUDE_TYPE_IDS; echoes the types that need a best run to the console.
void init_dude_types();

}  // namespace skirmada
