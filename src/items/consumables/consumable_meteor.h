#pragma once
// The Meteor: a battle-only consumable aimed at a point of the arena. After a one-second fall
// under a growing shadow it strikes: every living enemy in the circle takes damage that grows
// with the round, then every fighter still standing in it is thrown away from the impact, the
// enemies stunned for 2 seconds. The Cosmic Geode doubles the circle and makes the struck
// enemies vulnerable.

#include "engine/core/value.h"

namespace skirmada {

// Registers the Meteor's texts and its definition.
void consumable_asteroid_setup();
// 100 + 2 x WEEK.
double consumable_meteor_get_damage();
// 1000, or 1000 x (1 + the Geode's extra_radius) while the Cosmic Geode is owned.
double consumable_meteor_get_radius();

}  // namespace skirmada
