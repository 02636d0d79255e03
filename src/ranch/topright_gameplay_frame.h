#pragma once
// The top-right panel that the ranch and battle screens share. Its run summary button and item
// sidebar come with the ranch hub; until then the panel stands empty at the top right of its
// host.

#include "engine/core/value.h"

namespace skirmada {

// The definition of the panel "topright_gameplay_frame", placed at its host's top-right corner.
engine::Value topright_gameplay_frame();

}  // namespace skirmada
