#pragma once
// The developer's jump: a fresh classic run on a tier, put at a round by replaying the round
// schedule of every earlier round with random picks in place of the player's choices.

#include "engine/core/value.h"

namespace skirmada {

// Throws the current run away and starts a classic run on the tier (stored as it stands, the
// tier's collectible records untouched) at the round: the start dude and the coupon, then for
// each earlier round its flyer, merchant relics (one to three), food, free trinket and free
// relic, one recruit from the posted flyers and, one time in about seven, an extra regular dude.
// Five dude juice and 500 + 20 x round cash for the round itself, whose merchant, scavenger and
// trainer are set up, but none of whose rewards are given. Ends by going to the ranch room.
// Uses the engine's generator, never the run's seed.
void jump_to_round(const engine::Value& round, const engine::Value& tier);

}  // namespace skirmada
