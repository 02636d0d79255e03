#pragma once
// The Psionic dude: his type with the Mind Hijacker ability. When combat begins he taunts the
// five farthest enemies within 800 pixels; when he deflects a hit, or takes damage an ally
// deflected onto him, he has a chance to taunt two more. Every enemy he taunts runs faster for a
// second (his `mind_hijack_speed` buff).

#include "engine/core/value.h"

namespace skirmada {

// On a Psionic's battlefield instance (self, set up): one taunt wave against at most `count`
// enemies (his `mind_hijack_num_enemies` when undefined), farthest first, passing over enemies
// locked onto a live target; each enemy taunted gets the speed buff.
void psionic_dude_cast_mind_hijack(const engine::Value& count = engine::undefined);
// Dream Fortress's cast: its buff on the Psionic fighter and on up to `num_zuvov` other living
// dude fighters, drawn at random, none twice.
void psionic_dude_cast_dream_fortress(const engine::Value& fighter);

}  // namespace skirmada
