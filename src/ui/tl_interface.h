#pragma once
// The UI framework's procedural interface, as far as the game uses it before the framework
// exists: the shared do-nothing function and the frame-existence test.

#include "engine/core/value.h"

namespace skirmada {

// The shared do-nothing function value (`noop`): takes any arguments, does nothing and returns
// undefined; the default of hooks and handlers.
const engine::Value& noop();

}  // namespace skirmada
