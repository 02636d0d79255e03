#pragma once
// The tier victory screen, shown at the tier's winning round.

#include "engine/core/value.h"

namespace skirmada {

// The reward chain's tier victory step (root "victory_ui_gold"). Its screen is not built yet:
// the step logs and moves the chain on at once.
void victory_ui_gold_spawn();

}  // namespace skirmada
