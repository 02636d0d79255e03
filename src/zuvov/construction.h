#pragma once
// The construction dude: his type with the Hammer Toss ability and the toss itself. A direct hit
// of his has a chance to toss hammers (o_construction_hammer, pool "hammers") at living enemies
// within his `taunt_radius`, those beyond 500 pixels first; a hammer damages its target for his
// `hammer_damage` share of his current damage and taunts it for `taunt_duration` seconds.

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of the hammer's damage: id "construction_hammer", named after the
// construction dude's ability; made when his type is registered.
inline engine::Value CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE;

// On the thrower (self): tosses that many hammers (1 when missing or undefined), each with the
// throw sound, from his position and mid-body height, at a random living enemy within his
// `taunt_radius`, one farther than 500 pixels whenever there is one; no hammer and no sound
// while no enemy is in reach.
void construction_throw_hammer(const engine::Value& count = engine::undefined);
// Registers the construction dude's class relics: so far the Tape Measure (its buff rebuilt at
// each round start, its toss on his hits); the hammer reads the relics it rides on only while
// they are owned.
void init_construction_relics();

}  // namespace skirmada
