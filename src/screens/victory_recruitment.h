#pragma once
// The recruitment screen of the reward chain.

#include "engine/core/value.h"

namespace skirmada {

// The reward chain's recruitment step (root "victory_recruitment_ui"), shown after every
// victory. Its screen is not built yet: the step logs and moves the chain on at once.
void victory_recruitment_ui_spawn();

}  // namespace skirmada
