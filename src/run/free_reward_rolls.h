#pragma once
// The free rewards a won round pays besides its cash, rolled in advance by the round-end reward
// pre-roll: a free regular dude and the consumables that drop. Every draw comes from the
// engine's global generator, and each test that ends a roll early makes no draw.

#include "engine/core/value.h"

namespace skirmada {

// False in the promoter's match and from round 89 on; from round 6 a draw of 0.15.
bool roll_for_free_zuvov();
// A new array of consumable ids, empty when nothing drops: nothing while the tier bans drops;
// else before round 5 no draw; then a draw of 0.2 x (1 - the tier's reduction), then nothing in
// the promoter's match; else one to three ids (weights 0.8, 0.15, 0.05), each drawn uniformly
// from CONSUMABLE_IDS, repeats allowed (none while no consumable is registered).
engine::Value roll_for_free_consumables();

}  // namespace skirmada
