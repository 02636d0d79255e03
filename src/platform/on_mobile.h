#pragma once
// Whether the game runs on a mobile system.

#include "engine/core/value.h"

namespace skirmada {

// True when the operating system is iOS or Android. With test_mode true (also when it is left
// out or undefined) and the platform test mode active, the system that the test mode emulates
// is tested instead; with test_mode false only the real system counts.
bool on_mobile(const engine::Value& test_mode = engine::undefined);

}  // namespace skirmada
