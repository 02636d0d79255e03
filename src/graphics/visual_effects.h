#pragma once
// Battle visual effects of the visual-effects toolkit: blood decals and bursts, and slow-motion
// pulses. The particle systems, the decal surface and the battle's slow-motion list come with
// that toolkit and the battle controller; until then these calls draw and change nothing.

#include "engine/core/value.h"

namespace skirmada {

// A blood decal of a random splatter frame at (x, y) with the scale, while gore is on.
void eff_create_blood_splatter(const engine::Value& x, const engine::Value& y,
                               const engine::Value& scale);
// A burst of amount blood particles at (x, y), while gore is on.
void eff_blood_particles_spawn(const engine::Value& x, const engine::Value& y,
                               const engine::Value& amount = 20, const engine::Value& scale = 1);
// Adds one slow-motion pulse (duration, speed) to the battle controller's list of pulses.
void slomo_flash(const engine::Value& duration = 0.25, const engine::Value& speed = 0.25);

}  // namespace skirmada
