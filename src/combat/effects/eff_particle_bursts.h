#pragma once
// One-shot sprays of sprite particles thrown up from a point, pulled down by gravity, each
// spinning and shrinking to nothing: the chips of a thrown rock's hit and the like. Each burst
// makes its own tracked particle system and type (stepped by the particle master, removed after
// the burst's duration) and makes nothing while the battle stands still.

#include "engine/core/value.h"

namespace skirmada {

// A burst of count particles of the sprite (a random frame each) from (x, y), flying at 0.8 to
// 1.2 x speed pixels a second in directions dir_min to dir_max, sizes 0.6 x scale to scale,
// lives 0.6 x duration to duration seconds, tinted with the colour. z is accepted and not used.
// Missing or undefined arguments take 55, 125, white, 1, 4000, 20 and 0.5.
void eff_spawn_particle_burst(const engine::Value& sprite, const engine::Value& x,
                              const engine::Value& y, const engine::Value& z,
                              const engine::Value& dir_min = engine::undefined,
                              const engine::Value& dir_max = engine::undefined,
                              const engine::Value& color = engine::undefined,
                              const engine::Value& scale = engine::undefined,
                              const engine::Value& speed = engine::undefined,
                              const engine::Value& count = engine::undefined,
                              const engine::Value& duration = engine::undefined);
// Blood thrown from (x, y): sp_particle_gore while GORE is on, else sp_particle_nogore, upward
// (55 to 125 degrees), white, at the scale, 4000 pixels a second, count particles (20), half a
// second; a missing or undefined count or scale takes its default.
void eff_blood_particles_spawn(const engine::Value& x, const engine::Value& y,
                               const engine::Value& count = engine::undefined,
                               const engine::Value& scale = engine::undefined);
// The rock chips: sp_particle_bunga, upward (65 to 115 degrees), white, at the scale (1 when
// missing or undefined), 4500 pixels a second, 5 to 7 particles, half a second.
void eff_bunga_particles_spawn(const engine::Value& x, const engine::Value& y,
                               const engine::Value& scale = engine::undefined);

}  // namespace skirmada
