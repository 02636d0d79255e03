#pragma once
// The bodies of knocked-out dudes: a still image where the dude fell and a shadow under it, layer
// sprites registered under the dude's combatant id until it is revived or the battle room ends.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// Combatant id -> layer sprite element of the body, and of its shadow.
inline engine::Value UNCONSCIOUS_DUDE_SPRITES = engine::struct_create();
inline engine::Value UNCONSCIOUS_DUDE_SHADOWS = engine::struct_create();

// On the knocked-out fighter: its sprite's frame 1 at (xdraw, ydraw), depth -y, with the
// fighter's drawing scales, unless the dude has a body already; and, unless it has one already,
// a shadow 2 x 120 x scale x visual_scale_modifier wide at its feet, just in front of the
// ground, in the shadows' colour at alpha 0.4.
void dude_body_spawn(o_combatant& fighter);
// The colour of the bodies' shadows: the shadows object's current one, else the act's.
engine::Value unconscious_shadow_color();
// Removes the dude's body (and shadow) when there is one.
void dude_body_despawn(const engine::Value& combatant_id);

}  // namespace skirmada
