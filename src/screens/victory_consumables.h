#pragma once
// The consumables reward screen of the reward chain.

#include "engine/core/value.h"

namespace skirmada {

// The reward chain's consumables step (root "victory_consumables_ui"), shown when the round's
// rewards drop consumables (their ids given). Its screen is not built yet: the step logs and
// moves the chain on at once.
void victory_ui_consumables_spawn(const engine::Value& consumables);

}  // namespace skirmada
