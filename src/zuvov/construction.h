#pragma once
// The construction dude's hammer throw, as his ability uses it: hammers from the calling fighter
// at living foes. The construction dude's type, set-up and relics come with the employed dude
// class; the throw runs on any fighter carrying the fields the hammer reads on arrival
// (damage_realtime, hammer_damage, taunt_duration).

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of the hammer's damage: id "construction_hammer", named after the
// construction dude's ability.
inline engine::Value CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE;

// Makes CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE (the construction dude's start-up calls it).
void construction_hammer_scoreboard_init();
// On the calling fighter (self): throws that many hammers (1 when missing or undefined), each
// with the throw sound, from the pool "hammers" at its position and mid-body height, at a random
// living foe; none (and no sound) while there is no foe.
void construction_throw_hammer(const engine::Value& count = engine::undefined);

}  // namespace skirmada
