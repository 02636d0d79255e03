#pragma once
// What the combat HUD keeps for the rest of the battle: its speed factor.

#include "engine/core/value.h"

namespace skirmada {

// The battle's speed factor, 1 at normal speed; the speed button sets it.
inline engine::Value COMBAT_SPEED = 1;

}  // namespace skirmada
