#pragma once
// The G.O.A.T.: a boss enemy type that fights as an ordinary fighter and on top of that fires a
// timed electricity pulse, leaps up and slams down on every dude, and charges in trampling runs
// through a random dude, chaining now and then into another charge.

#include "engine/core/value.h"

namespace skirmada {

// The reach of the electricity pulse; also the radius its ring grows to.
inline engine::Value GOAT_PULSE_RADIUS = 3000;
inline engine::Value GOAT_LIGHTNING_SCOREBOARD_SOURCE;
inline engine::Value GOAT_TRAMPLE_SCOREBOARD_SOURCE;
inline engine::Value GOAT_SMASH_SCOREBOARD_SOURCE;

// Registers the texts of its three attacks, their scoreboard sources and the enemy type
// "the_goat".
void init_the_goat();

}  // namespace skirmada
