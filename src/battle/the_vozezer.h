#pragma once
// The Vozezer's published fight state, read by the battle music and the battle controller's
// kill-shot slow motion. Kept apart from the boss itself so that its readers stay light.

#include "engine/core/value.h"

namespace skirmada {

// The state number (0 to 6) of the Vozezer's fight; undefined while no Vozezer fight is on.
inline engine::Value VOZEZER_STATE;

}  // namespace skirmada
