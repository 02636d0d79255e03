#pragma once
// The unit constants of speeds and distances: room pixels against the feet shown to the player,
// and the running speed of a fighter whose speed stat is 1.

#include "engine/core/value.h"

namespace skirmada {

// World pixels per foot, by which speeds and distances are shown in feet.
inline engine::Value PIXELS_PER_FOOT = 150;
// Pixels per second at speed 1; every fighter's run_speed starts here.
inline engine::Value RUN_SPEED_PIXELS_PER_SECOND = 1000;

}  // namespace skirmada
