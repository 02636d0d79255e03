#pragma once
// The battle's pause, as far as the battle camera needs it until the combat HUD's pause button
// exists: the flag and the call that lifts it.

#include "engine/core/value.h"

namespace skirmada {

// True while the player has paused the battle.
inline engine::Value PAUSED = false;

// Sets PAUSED to false when it is true; nothing else.
void unpause_game();

}  // namespace skirmada
