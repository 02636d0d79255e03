#pragma once
// The achievements that a battle's end advances. The achievement trackers and their unlocks come
// with the achievements; until then a battle's end advances none.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The lifesteal of the dudes in the current battle, summed by the lifesteal step; the
// achievement it feeds consumes it when that achievement comes.
inline engine::Value LIFESTEAL_INCREMENTED = 0;
// The most Revenant stacks seen on one fighter, raised by the lich's Revenant; read by the
// achievement it feeds at a battle's end when that achievement comes.
inline engine::Value HIGHEST_REVENANT = 0;
// Combatant id of a knocked-out dude -> the Gravestone skeletons raised from him this battle;
// renewed by the Gravestone at every round start.
inline engine::Value DEBONE_TALLY = engine::struct_create();

// Advances the battle-end achievements for a won (true) or lost (false) battle.
void combat_ending_check_achievements(bool victory);
// Grants again the collection achievements that the saved collectibles have earned; none yet.
inline void collectibles_check_achievements() {}
// Grants again the tier completion achievements that the best runs have earned; none yet.
inline void best_runs_check_achievements() {}

}  // namespace skirmada
