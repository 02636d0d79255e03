#pragma once
// The Vozezer's published state, as the music reads it until the boss itself exists.

#include "engine/core/value.h"

namespace skirmada {

// The state index (0 to 6) of the Vozezer's fight; undefined while no Vozezer fight is on.
inline engine::Value VOZEZER_STATE;

}  // namespace skirmada
