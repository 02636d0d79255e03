#pragma once
// The trinket chooser of the reward chain.

#include "engine/core/value.h"

namespace skirmada {

// The reward chain's trinket step (root "trinket_chooser_ui"), shown on free-trinket rounds.
// Its screen is not built yet: the step logs and moves the chain on at once.
void trinket_chooser_ui_spawn();

}  // namespace skirmada
