#pragma once
// o_unicorn_starburst: the bursting star a Starburst creature lobs high at a random dude on its
// feet. It flies a ballistic arc to the ground point where its target stood at the launch,
// spinning a turn a second, pulsing, cycling its frames and trailing sparkles, and bursts where
// it comes down: a camera shake, an explosion in one of five colours, its sound, and, while its
// caster still exists, a throw away from the landing point for every conscious, hittable dude
// within 300 of it (measured to the dude's edge) that is not fully throw-resistant, and the
// star's damage to each of at most ten dudes in that range, booked to the Starburst trait.
//
// It runs on the slowed battle clock: while the battle is paused it hangs in the air. A burst
// star parks in the pool "dg_starburst"; the next launch takes it back with its emitter, trail,
// mirroring, pulse phase, frame and angle as they were and sets the rest.

#include "engine/core/value.h"
#include "src/combat/projectiles/lob_arc.h"

namespace skirmada {

class o_unicorn_starburst : public o_lobbed_projectile {
 public:
  double subimage = 0;
  double subimage_timer = 0;

  void on_create() override;
  // Height, landing, gravity, ground motion, spin, depth, sparkles.
  void on_step() override;
  // A finished star returns to its pool.
  void on_end_step() override;
  // Pulse, frames and the sprite.
  void on_draw() override;
  // Frees the emitter after 8 seconds and gives the trail a second to fade.
  void on_clean_up() override;

  // The burst; nothing once finished.
  void starburst_burst();
};

engine::Value o_unicorn_starburst_register();
engine::Value o_unicorn_starburst_object();

}  // namespace skirmada
