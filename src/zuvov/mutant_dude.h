#pragma once
// What the Mutant dude's unit holds until his class comes: the map of pending Floofball healing
// (made once at start-up), the Floofball's scoreboard source, the making of balls on his hits
// and the burst check that the damage pipeline runs on a hurt dude. His type and relics come
// with his class; until then a fighter that carries his variables (mutant_ball_healing,
// mutant_ball_max, mutant_balls_burst) makes balls like him.

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// The scoreboard source of a Floofball's heal: id "mutant_ball", named after the Mutant's
// ability, with the Floofball sprite.
inline engine::Value MUTANT_BALL_SCOREBOARD_SOURCE;

// At start-up: FLOOFBALL_HEALING (once) and MUTANT_BALL_SCOREBOARD_SOURCE.
void mutant_dude_globals_init();
// On the Mutant's battlefield instance (self): attaches a ball to the living roster dude with the
// fewest balls (the lowest hit-point fraction among equals) below mutant_ball_max; more while
// Unstable Plasmid is owned and its roll wins. Plays the creation sound when one was made.
void mutant_create_ball();
// Registers the Mutant's class relics; none yet.
void init_mutant_relics();

}  // namespace skirmada
