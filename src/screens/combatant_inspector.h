#pragma once
// The combatant inspector's unit: the run speed of a fighter whose speed stat is 1, and the
// opening and closing of the inspector on a roster dude. The stat sheets themselves come with the
// inspector: until then it opens as the panel "dude_inspector" holding its button row only,
// BUFFS (while the dude has buffs) and DISMISS.

#include "engine/core/value.h"

namespace skirmada {

// Pixels per second at speed 1; every fighter's run_speed starts here.
inline engine::Value RUN_SPEED_PIXELS_PER_SECOND = 1000;
// World pixels per foot, by which speeds and distances are shown in feet.
inline engine::Value PIXELS_PER_FOOT = 150;

// Closes the dude inspector frame ("dude_inspector") when it is open.
void dude_inspector_despawn();
// Closes an open inspector, records the dude in DUDE_INSPECTOR_PREVIOUS under its type and opens
// the inspector "dude_inspector" on it (its properties hold dude_id).
void spawn_dude_inspector(const engine::Value& dude_id);

}  // namespace skirmada
