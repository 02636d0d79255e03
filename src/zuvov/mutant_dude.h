#pragma once
// The Mutant dude: his type with the Floofballs ability, the map of pending Floofball healing
// (made once at start-up), the Floofball's scoreboard source, the making of balls on his direct
// hits (a chance of `mutant_ball_chance`) and the burst check that the damage pipeline runs on a
// hurt roster dude.

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// The scoreboard source of a Floofball's heal: id "mutant_ball", named after the Mutant's
// ability, with the Floofball sprite.
inline engine::Value MUTANT_BALL_SCOREBOARD_SOURCE;

// At start-up: FLOOFBALL_HEALING, made once. (init_mutant_dude makes the scoreboard source.)
void mutant_dude_globals_init();
// On the Mutant's battlefield instance (self): attaches a ball to the living roster dude with the
// fewest balls (the lowest hit-point fraction among equals) below mutant_ball_max; more while
// Unstable Plasmid is owned and its roll wins. Plays the creation sound when one was made.
void mutant_create_ball();
// Registers the Mutant's seven class relics, in their fixed order.
void init_mutant_relics();

}  // namespace skirmada
