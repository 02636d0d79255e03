#pragma once
// The ranger dude: a fantasy-family class whose Magic Arrow fires, on a quarter of his direct
// hits, homing arrows (o_ranger_arrow) at the farthest enemies for his current damage, credited
// to RANGER_ARROW_SCOREBOARD_SOURCE. His seven class relics add arrows (Finger Guard), make them
// icy, explosive or bouncing, fire a second volley on a direct crit (Hunter's Blade) and hand out
// buffs for the arrows fired (Eagle Amulet, Elven Aura).

#include "engine/core/value.h"

namespace skirmada {

// Registers the ranger dude type, then RANGER_ARROW_SCOREBOARD_SOURCE ("arrow", named after his
// synergy); called once by the dude-type registrar.
void init_ranger_dude();
// Registers the seven ranger relics (declared with the relic sets); called by the relic
// registrar after the druid relics.
void init_ranger_relics();
// A new priority queue (the caller destroys it) of the enemies seen from the calling instance:
// every entry of LIVING_ENEMY_INSTANCES below 50 of them, else 30 random picks (stopping at the
// first no-instance); each one that is not invulnerable with the gap between the two bodies
// (centre distance less both radii) as its priority, so the maximum is the farthest.
engine::Value ranger_get_arrow_priority();
// Runs with the ranger's battlefield instance as self: fires one arrow, and one more for each
// successive success of the "r_finger_guard" chance (whose frame flashes on every volley), each
// at the farthest enemy not yet given an arrow; arrows left without an enemy are dropped. Each
// arrow rolls its own kind from the ranger relics; then Eagle Amulet rolls once per arrow fired
// and Elven Aura gives that many stacks to the ranger and up to num_zuvov dudes within 500.
// Nothing while no enemy lives.
void ranger_fire_arrow();

}  // namespace skirmada
