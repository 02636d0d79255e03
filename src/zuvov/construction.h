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
// Registers the construction dude's seven class relics in their order: Steel-Toed Boots, Lunch
// Pail, Boombox, Nailgun, Hammer Belt, Tape Measure and Hard Hat. The hammer carries the boots',
// the nail's and the belt's riders and the tape measure its buff; the Lunch Pail, the Tape
// Measure's toss, the Boombox and the Hard Hat's rescue dash answer the callback bus.
void init_construction_relics();

}  // namespace skirmada
