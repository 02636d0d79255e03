#pragma once
// The cave dude (type "cave"): his type (single target, action family) with the ability Unga
// Bunga, the Unga meter, the Bunga throw, and his seven class relics. init_cave_dude
// (dude_class_registrations.h) registers the type.
//
// Unga: the damage of each of his direct hits that lands is banked; each time the bank reaches
// `unga_required` (5) times his current damage, that much is paid out and he throws a Bunga.
// Bunga: a rock at one of the (up to) three healthiest enemies that lands for `bunga_damage` (3)
// times the thrower's damage. The throw runs on any fighter carrying the fields it reads, and
// takes its damage factor from the "cave" type's ability (kBungaDamageUnregistered while that
// type is not registered).

#include "engine/core/value.h"

namespace skirmada {

// The cave dude's Bunga damage factor while its type is not registered.
inline constexpr double kBungaDamageUnregistered = 3;

// On a cave dude's battlefield instance (self): banks the amount and throws one Bunga for each
// whole threshold (unga_required x damage_realtime, read once) the bank holds, paying it out
// first; the rest stays banked. With a threshold of 0 or less the amount is banked and nothing
// is thrown.
void unga_generate(const engine::Value& amount);
// On the calling fighter (self): picks a foe at random among the (up to) three with the most hit
// points that are not invulnerable; without one nothing happens. Gives the thrower the Skull
// Drum and Trophy Necklace buffs when owned, then throws an o_bunga from the pool "i_bunga" with
// damage multiplier x damage_realtime x the cave factor (x 1 + the Cairn's bunga_boost_current
// when owned), size 1 + (multiplier - 1) x 0.3 (x 1 + 0.05 x the boost), from height 50 to the
// foe's spot moved by up to 20 on each axis within 0.5 to 0.6 seconds. The damage, times the
// thrower's crit factor when a roll of his crit chance wins, raises HIGHEST_BUNGA (the hit
// itself rolls its crit again when it lands).
// A cave dude's first throw with the Spare Rock owned lets every other living dude within 500
// plus both radii throw one of its own by the relic's chance (multiplier 1, an extra throw, the
// same relic id). Missing or undefined arguments take 1, false and undefined.
void bunga_perform(const engine::Value& multiplier = engine::undefined,
                   const engine::Value& extra_throw = engine::undefined,
                   const engine::Value& relic_id = engine::undefined);
// The cave type's "bunga_damage" ability variable (kBungaDamageUnregistered without the type).
double cave_bunga_damage_factor();
// Registers the cave dude's seven class relics, in their fixed order.
void init_cave_relics();

}  // namespace skirmada
