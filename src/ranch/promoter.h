#pragma once
// The Promoter's run flag, as the music reads it until the visitor exists.

#include "engine/core/value.h"

namespace skirmada {

// True while the current battle is the Promoter's underground match.
inline engine::Value PROMOTER_FIGHTING = false;

}  // namespace skirmada
