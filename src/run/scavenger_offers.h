#pragma once
// The scavenger's accepted offers: each ScavengerOffer lends the relics of `relics_to_borrow`
// to the scavenger and promises `relic_to_gain` on its return.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The scavenger's current offers, and those the player accepted, in acceptance order.
inline engine::Value SCAVENGER_OFFERS = engine::array_create(0);
inline engine::Value SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);

}  // namespace skirmada
