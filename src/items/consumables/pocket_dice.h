#pragma once
// The pocket dice's use: a reroll of the open offer that it may be used on.

#include "engine/core/value.h"

namespace skirmada {

// Plays the dice's sound and rerolls the first open of the flyer chooser, the merchant's shop,
// the relic chooser and the trinket chooser, in that order; then takes one pocket dice, except
// when the owned loaded dice's chance roll spares it (its icon then flashes).
void pocket_dice_use();

}  // namespace skirmada
