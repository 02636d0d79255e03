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
// The UI-clock time (TRELLANEFRAMES total_seconds) of the last pulse of a dude's knock-out.
inline engine::Value DEATH_PULSE_TIMESTAMP = 0;

// A rising popup text at (x, y) (each moved by a random amount within 30), height z, in the colour
// (white by default), for the lifetime (0.6 s) at the scale (1), while POPUP_TEXT_ENABLED is on.
// The popup object comes with the visual-effects toolkit: until then nothing is drawn and nothing
// is drawn from the generator.
void spawn_popup_text(const engine::Value& text, const engine::Value& x, const engine::Value& y,
                      const engine::Value& z = engine::undefined,
                      const engine::Value& color = engine::undefined,
                      const engine::Value& lifetime = engine::undefined,
                      const engine::Value& scale = engine::undefined);
void slomo_flash(const engine::Value& duration = engine::undefined,
                 const engine::Value& speed = engine::undefined);
// A ring of smoke puffs on the ground around (x, y) at height z with the radius and colour, in
// the tracked smoke system of the depth, the puffs sized by the factor. The smoke particles
// come with the visual-effects toolkit: until then the ring shows nothing.
void eff_smoke_spawn_ground_ring(const engine::Value& x, const engine::Value& y,
                                 const engine::Value& z, const engine::Value& radius,
                                 const engine::Value& color, const engine::Value& depth,
                                 const engine::Value& size, const engine::Value& flag = false,
                                 const engine::Value& factor = 0.7);

// Smoke puffs from points on an arc of the radius around (x, y) at the height, between the two
// directions (degrees), moving at 80 to 100 % of the speed (pixels a second). Like the ring, it
// shows nothing until the smoke particles come with the visual-effects toolkit.
void eff_smoke_spawn_arc(const engine::Value& x, const engine::Value& y,
                         const engine::Value& height, const engine::Value& direction_first,
                         const engine::Value& direction_last, const engine::Value& radius,
                         const engine::Value& color, const engine::Value& speed,
                         const engine::Value& scale);

}  // namespace skirmada
