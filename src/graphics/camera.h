#pragma once
// The battle camera's shake, as the battle effects ask for it until the gameplay camera exists.

#include "engine/core/value.h"

namespace skirmada {

// Raises the gameplay camera's `shake` to at least the amount (scaled by the view-to-GUI ratio
// when gui_scaled is true). Without a gameplay camera there is nothing to shake.
void camera_shake(const engine::Value& amount, const engine::Value& gui_scaled = engine::undefined);

}  // namespace skirmada
