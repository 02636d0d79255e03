#pragma once
// The nuclear codes relic's frame in the battle HUD's row of dynamic icons. The codes' launch
// controls come with the relic's ability objects; until then the frame shows the relic's icon.

#include "engine/core/value.h"

namespace skirmada {

// With "r_nuclear_codes" owned, the frame "nuclear_code", DYNAMIC_TIMERS_ICON_SIZE square;
// otherwise undefined.
engine::Value nuclear_codes_frame();

}  // namespace skirmada
