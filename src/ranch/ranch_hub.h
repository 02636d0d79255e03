#pragma once
// The ranch hub's run state: whether the visitor popup is open.

#include "engine/core/value.h"

namespace skirmada {

// True while the ranch's visitor popup is open; a run starts with it open.
inline engine::Value RANCH_POPUP_SHOWING = true;

}  // namespace skirmada
