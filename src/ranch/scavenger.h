#pragma once
// The scavenger's visits as the ranch asks about them: whether he comes or returns this round,
// and his popups.

#include "engine/core/value.h"

namespace skirmada {

// The offers made on a scavenger round, and the number needed for him to appear.
inline engine::Value SCAVENGER_NUM_OFFERS = 2;

// The scavenger visits this round with his offers made.
bool scavenger_can_spawn();
// Opens "scavenger_ui".
void scavenger_spawn();
// The scavenger returns this round with lent relics to give back.
bool returning_scavenger_can_spawn();
// Opens "scavenger_returning_popup".
void scavenger_returning_popup_spawn();

}  // namespace skirmada
