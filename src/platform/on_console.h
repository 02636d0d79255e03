#pragma once
// Whether the game runs on a games console.

#include "engine/core/value.h"

namespace skirmada {

// True on Nintendo Switch, Xbox or PlayStation 4 (on_switch, on_xbox or on_ps4 with the same
// flag: left out or undefined, the platform test mode stands in for the real platform).
bool on_console(const engine::Value& test_mode = engine::undefined);

}  // namespace skirmada
