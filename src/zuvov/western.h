#pragma once
// The cowboy dude (type "western"): his type (single target, action family) and Lasso. He gains
// a lasso charge every few seconds of play and, while his next attack is being readied, spends
// one on a cast: the roster dude farthest from him is lassoed and dashes to his side. A cast that
// finds nobody keeps the charge and pauses casting for a second. init_western_dude
// (dude_class_registrations.h) registers the type. Of the cowboy's relics, the Saddle Horn and
// the Cowbell act in the cast; the ones that act on a pull are the lasso's (o_lasso).

#include "engine/core/value.h"

namespace skirmada {

// Runs with the casting fighter's battlefield instance as self. Without a target (absent,
// undefined, null or no instance) it picks the roster dude farthest from the caster by the gap
// between their bodies (never a negative gap; a later dude wins a tie) that is up, not dashing,
// not incapacitated, not the caster and not at either end of a live lasso. With nobody to lasso,
// or a given target that is gone, it returns false and does nothing. Otherwise it plays the cast
// sound and throws the lasso; with "r_saddle_horn" a roll may throw a second lasso at the enemy
// farthest from the caster's centre that can be thrown and is not at either end of a live lasso
// (the first visited wins a tie); with "r_cowbell" a roll flashes the relic and casts again.
// True.
bool western_dude_cast_lasso(const engine::Value& target = engine::undefined);
// The cowboy's seven class relics, offered once the cowboy's flyer is posted: the Bandoleer, the
// Six Shooter, Moonshine and Spurs (which the lasso applies on a catch or an arrival; Spurs also
// adds speed), the Bite Stick (once per cowboy and battle, a lucky save of a fallen roster dude,
// lassoed to the saving cowboy), the Cowbell (toughness, and the chained cast) and the Saddle
// Horn (the lasso at an enemy, who carries the relic's debuff once caught). Called by the action
// family's relic registration.
void init_western_relics();

}  // namespace skirmada
