#pragma once
// The current values of the game's settings, by key.

#include "engine/core/value.h"

namespace skirmada {

// The current value of the setting registered under the key, multiplied by its enabled flag
// unless apply_enabled (default true) is false; the real 0 for a key that names no registered
// setting. No setting is registered before the settings table exists, so every key answers 0.
engine::Value setting_get_value(const engine::Value& key,
                                const engine::Value& apply_enabled = engine::undefined);

}  // namespace skirmada
