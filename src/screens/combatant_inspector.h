#pragma once
// The combatant inspector's unit: the run speed of a fighter whose speed stat is 1, and closing
// the dude inspector. The stat sheets themselves come with the inspector.

#include "engine/core/value.h"

namespace skirmada {

// Pixels per second at speed 1; every fighter's run_speed starts here.
inline engine::Value RUN_SPEED_PIXELS_PER_SECOND = 1000;

// Closes the dude inspector frame ("dude_inspector") when it is open.
void dude_inspector_despawn();

}  // namespace skirmada
