#pragma once
// The settings the battle's sound and effects read, with their defaults, until the settings
// table, file and screens exist.

#include "engine/core/value.h"

namespace skirmada {

// The gain factor of every combat sound.
inline engine::Value COMBAT_SOUND_MODIFIER = 1;
// False suppresses the full-screen colour flashes.
inline engine::Value FULLSCREEN_FLASHES = true;

}  // namespace skirmada
