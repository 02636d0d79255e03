#pragma once
// The reward row of the unlocks screen, shared by the screen's panels within the unlocks unit.

#include "engine/core/value.h"

namespace skirmada {

// A new frame definition of the reward's row, 140 px high: a 300-px box with the reward's
// benchmark, then a box with its icon and name. Locked, the count is drawn in the locked colour
// and the icon and name at 40 % opacity.
engine::Value _unlock_info_frame(const engine::Value& item);

}  // namespace skirmada
