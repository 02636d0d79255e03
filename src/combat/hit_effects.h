#pragma once
// Two services of the damage code: the impact effect of a hit, and a knockback of everyone near a
// point.

#include "engine/core/value.h"

namespace skirmada {

// At most this many impact effects live at once.
inline constexpr double kMaxHitInstances = 30;

// Shows an impact (eff_impact, from the pool "hit_fx" or new) at the ground point (x, y), `z`
// above it, starting at `scale` and shrinking to nothing over `lifetime` seconds (0.25), turned
// by `angle` (0), with the sprite (sp_hit); drawn just over the fighter `target` when that
// exists. Nothing while 30 impacts are live.
void eff_spawn_hit(const engine::Value& x, const engine::Value& y, const engine::Value& z,
                   const engine::Value& scale, const engine::Value& target,
                   const engine::Value& sprite = engine::undefined,
                   const engine::Value& angle = engine::undefined,
                   const engine::Value& lifetime = engine::undefined);
// Throws every living fighter whose body lies strictly within `reach` of the point away from it,
// at its own knock speed times the multiplier (1).
void throw_everyone_in_radius(const engine::Value& x, const engine::Value& y,
                              const engine::Value& reach,
                              const engine::Value& multiplier = engine::undefined);

}  // namespace skirmada
