#pragma once
// The game's global state that the start-up declares, with the defaults it gives them, as far as
// the sound and the battle effects read it.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value WEEK = 1;  // the current round of the run
inline engine::Value COLOR_OVERLAY_DEPTH = -1000000;

}  // namespace skirmada
