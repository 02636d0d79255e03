#pragma once
// The cave dude's Bunga throw, as his ability and his relics use it: one rock from the calling
// fighter at one of the three healthiest foes. The cave dude's type, Unga meter and relics come
// with the action dude class; the throw runs on any fighter carrying the fields it reads, and
// takes its damage factor from the "cave" type's ability variable "bunga_damage" (3 while that
// type is not registered). Of the relics that act at the throw, the Cairn and the Spare Rock act
// here, each only when owned.

#include "engine/core/value.h"

namespace skirmada {

// The cave dude's Bunga damage factor while its type is not registered.
inline constexpr double kBungaDamageUnregistered = 3;

// On the calling fighter (self): picks a foe at random among the (up to) three with the most hit
// points that are not invulnerable; without one nothing happens. Throws an o_bunga from the pool
// "i_bunga" with damage multiplier x damage_realtime x the cave factor (x 1 + the Cairn's
// bunga_boost_current when owned), size 1 + (multiplier - 1) x 0.3 (x 1 + 0.05 x the boost),
// from height 50 to the foe's spot moved by up to 20 on each axis within 0.5 to 0.6 seconds.
// A cave dude's first throw with the Spare Rock owned lets every other living dude within 500
// plus both radii throw one of its own by the relic's chance (multiplier 1, an extra throw, the
// same relic id). Missing or undefined arguments take 1, false and undefined.
void bunga_perform(const engine::Value& multiplier = engine::undefined,
                   const engine::Value& extra_throw = engine::undefined,
                   const engine::Value& relic_id = engine::undefined);
// The cave type's "bunga_damage" ability variable (kBungaDamageUnregistered without the type).
double cave_bunga_damage_factor();

}  // namespace skirmada
