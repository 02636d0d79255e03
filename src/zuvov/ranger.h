#pragma once
// The ranger's magic arrows: the ranger class's launcher of o_ranger_arrow and the ranking of
// the enemies it aims at. The ranger type itself (registration, `arrow_damage` set-up and the
// damage hook that decides when to fire) comes with the fantasy family.

#include "engine/core/value.h"

namespace skirmada {

// A new priority queue (the caller destroys it) of the enemies seen from the calling instance:
// every entry of LIVING_ENEMY_INSTANCES below 50 of them, else 30 random picks (stopping at the
// first no-instance); each one that is not invulnerable with the gap between the two bodies
// (centre distance less both radii) as its priority, so the maximum is the farthest.
engine::Value ranger_get_arrow_priority();
// Runs with the ranger's battlefield instance as self: fires one arrow, and one more for each
// successive success of the "r_finger_guard" chance (rolled no further once there is an arrow
// for every enemy), each at the farthest enemy not yet given an arrow; nothing while no enemy
// lives. Each arrow rolls its own kind from the ranger relics.
void ranger_fire_arrow();

}  // namespace skirmada
