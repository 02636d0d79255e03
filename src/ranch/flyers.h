#pragma once
// Recruiting by flyers: the dude types whose flyer is posted in this run, the flyers ensemble
// mode posted before the run began, the flyer offers and the dude types recruitable now. The
// flyer offers come with the flyer chooser; until then an offer holds no dude type.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The ids of the dude types whose flyer is posted in this run, in posting order.
inline engine::Value FLYERS_POSTED = engine::array_create(0);
// The flyers ensemble mode posted before the run began; they use up the first flyer rounds.
inline engine::Value ENSEMBLE_FLYERS_POSTED = engine::array_create(0);

// A new flyer offer leaving out the dude types of the array given (the previous offer); for now
// a new empty array.
engine::Value flyers_get_dude_type_ids(const engine::Value& exclude = engine::undefined);
// A new array of the dude types recruitable now: "basic", then the posted flyers, each once. The
// round does not change the result.
engine::Value get_recruitable_dude_types(const engine::Value& round = engine::undefined);

}  // namespace skirmada
