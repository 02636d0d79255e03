#pragma once
// Battle visual effects of the visual-effects toolkit: blood decals and bursts, and slow-motion
// pulses. The particle systems and the decal surface come with that toolkit; until then the
// blood draws nothing.

#include "engine/core/value.h"

namespace skirmada {

// A blood decal of a random splatter frame at (x, y) with the scale, while gore is on.
void eff_create_blood_splatter(const engine::Value& x, const engine::Value& y,
                               const engine::Value& scale);
// A burst of amount blood particles at (x, y), while gore is on.
void eff_blood_particles_spawn(const engine::Value& x, const engine::Value& y,
                               const engine::Value& amount = 20, const engine::Value& scale = 1);
// Adds one pulse {duration, speed, timer 0} to the `slomo_pulses` of every battle controller
// (o_gameplay) instance; nothing outside battle. A missing or undefined argument takes its
// default (0.25) on its own.
void slomo_flash(const engine::Value& duration = engine::undefined,
                 const engine::Value& speed = engine::undefined);

}  // namespace skirmada
