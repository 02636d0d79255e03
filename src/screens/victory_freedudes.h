#pragma once
// The free dudes screen of the reward chain.

#include "engine/core/value.h"

namespace skirmada {

// The reward chain's free dudes step (root "victory_freedude_ui"), shown when the round's
// rewards hold a free regular dude. Its screen is not built yet: the step logs and moves the
// chain on at once.
void victory_ui_freedudes_spawn();

}  // namespace skirmada
