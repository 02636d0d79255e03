#pragma once
// The full-screen act transition. The screen comes with the acts; until then each request is
// recorded with its act index.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The act index of each transition asked for, in order.
inline engine::Value ACT_TRANSITIONS_SPAWNED = engine::array_create(0);

// Opens the transition from the act (undefined counts as 0) to the next one.
void act_transition_spawn(const engine::Value& act = engine::undefined);

}  // namespace skirmada
