#pragma once
// The one way a travelling shockwave is made: by the "honk_blast" trait's quack and by the
// Vozezer boss.

#include "engine/core/value.h"

namespace skirmada {

// Creates an o_traveling_shockwave at (x, y) and sets, in order, its team, radius, caster,
// damage, movespeed, direction, scoreboard source, lifetime, sprite, acceleration and
// image_angle (= direction); then its hostile object (the enemies for team 0, every dude for any
// other team) and its list of fighters to hit: every hostile instance alive now, in the engine's
// order. A missing or undefined acceleration is 0, caster none, damage 0, scoreboard source
// undefined, sprite the default shockwave sprite. No result.
void spawn_traveling_shockwave(const engine::Value& x, const engine::Value& y,
                               const engine::Value& team, const engine::Value& radius,
                               const engine::Value& movespeed, const engine::Value& direction,
                               const engine::Value& lifetime,
                               const engine::Value& acceleration = engine::undefined,
                               const engine::Value& caster = engine::undefined,
                               const engine::Value& damage = engine::undefined,
                               const engine::Value& damage_scoreboard_source = engine::undefined,
                               const engine::Value& sprite = engine::undefined);

}  // namespace skirmada
