#pragma once
// The bodies of knocked-out dudes: a still image where the dude fell, a layer sprite registered
// under its combatant id. The shadow under it comes with the battle's shadows object.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// Combatant id -> layer sprite element of the body, and of its shadow.
inline engine::Value UNCONSCIOUS_DUDE_SPRITES = engine::struct_create();
inline engine::Value UNCONSCIOUS_DUDE_SHADOWS = engine::struct_create();

// On the knocked-out fighter: its sprite's frame 1 at (xdraw, ydraw), depth -y, with the
// fighter's drawing scales, unless the dude has a body already.
void dude_body_spawn(o_combatant& fighter);
// Removes the dude's body (and shadow) when there is one.
void dude_body_despawn(const engine::Value& combatant_id);

}  // namespace skirmada
