#pragma once
// The UI's input mode as the input layer asks for it.

#include "engine/core/value.h"

namespace skirmada {

// The UI's input mode is touch (2); the argument changes nothing.
bool using_touchscreen(const engine::Value& unused = engine::undefined);

}  // namespace skirmada
