#pragma once
// The custom battles of the sandbox editor.

#include "engine/core/value.h"

namespace skirmada {

// True in a custom battle of the sandbox editor.
inline engine::Value CUSTOM_MATCHUP_MODE = false;

}  // namespace skirmada
