#pragma once
// Recruiting by flyers: the dude types whose flyer is posted in this run.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The ids of the dude types whose flyer is posted in this run, in posting order.
inline engine::Value FLYERS_POSTED = engine::array_create(0);
// The dude type ids whose flyers the ensemble mode posted at run start, and those chosen on the
// ensemble screen for the run about to start.
inline engine::Value ENSEMBLE_FLYERS_POSTED = engine::array_create(0);
inline engine::Value ENSEMBLE_FLYERS_TO_POST = engine::array_create(0);

}  // namespace skirmada
