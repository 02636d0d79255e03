#pragma once
// Recruiting by flyers: the dude types whose flyer is posted in this run, the flyers ensemble
// mode posted before the run began, which dude types may still be offered, one flyer offer,
// whether a reroll can change the offer, and the dude types recruitable now. The offer functions
// keep no state: a run remembers its offers only inside the round-end rewards.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The ids of the dude types whose flyer is posted in this run, in posting order.
inline engine::Value FLYERS_POSTED = engine::array_create(0);
// The flyers ensemble mode posted before the run began; they use up the first flyer rounds.
inline engine::Value ENSEMBLE_FLYERS_POSTED = engine::array_create(0);
// The flyers chosen on the ensemble screen for the run about to start.
inline engine::Value ENSEMBLE_FLYERS_TO_POST = engine::array_create(0);
// The width in GUI pixels of a flyer card, shared by the other reward screens' cards; the
// settings replace it when they are applied.
inline engine::Value FLYER_WIDTH = 900;

// A new array of the dude types that may still be offered as flyers in the tier (default TIER),
// in DUDE_TYPE_IDS order: not posted, not temporary, best run reached (a requirement of 0 or 1
// is none), developer-only types only in developer mode, with a family, and available in the
// tier.
engine::Value flyers_get_available_dude_types(const engine::Value& tier = engine::undefined);
// One offer, a new array of distinct dude type ids in drawing order: 2 while WEEK < 3 and
// BEST_RUN < 20, else 3. The ids of `exclude` (usually the offer before) are taken out of the
// pool in their order, each only while the pool holds more than the offer size. The first two
// come from different families where the pool allows it. Draws use the global generator.
engine::Value flyers_get_dude_type_ids(const engine::Value& exclude = engine::undefined);
// Whether a reroll can show other dude types: at least 4 available in TIER.
bool flyers_can_reroll();
// A new array of the dude types recruitable now: "basic" until a flyer is posted, then exactly
// the posted flyers, each once, in posting order; posted ids this build does not register are
// skipped (logged). The round does not change the result.
engine::Value get_recruitable_dude_types(const engine::Value& round = engine::undefined);

}  // namespace skirmada
