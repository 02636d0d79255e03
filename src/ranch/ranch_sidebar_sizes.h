#pragma once
// The sizes of the ranch's top bar and sidebars, in GUI pixels.

#include "engine/core/value.h"

namespace skirmada {

// The height of the ranch's top bar.
inline engine::Value RANCH_TOP_BAR_HEIGHT = 124;

}  // namespace skirmada
