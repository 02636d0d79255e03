#pragma once
// Recruiting by flyers: the dude types whose flyer is posted in this run.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The ids of the dude types whose flyer is posted in this run, in posting order.
inline engine::Value FLYERS_POSTED = engine::array_create(0);

}  // namespace skirmada
