#pragma once
// The acts of a run. The act table (names, icons, ranch and battle music) comes with the acts
// subsystem; until then ACT_INFO holds none.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ACT_INFO = engine::array_create(0);

void init_acts();

}  // namespace skirmada
