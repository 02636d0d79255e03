#pragma once
// o_demongoat_fireball: the ball of Hellfire a creature lobs at a random dude on its feet. It
// flies a ballistic arc to the ground point where its target stood at the throw, its sprite
// turned along its on-screen path, flickering and trailing black smoke, and bursts where it comes
// down: a camera shake, a violet explosion, its sound, and the ball's damage to each of at most
// ten dudes within 300 of the landing point (measured to their edge), in the name of its thrower
// and booked to the Hellfire trait, while the thrower still exists.
//
// It runs on the slowed battle clock: while the battle is paused it hangs in the air, smokes
// nothing and never bursts. A burst ball parks in the pool "dg_fireballs"; the next throw takes
// it back with its flicker, flip, angle, emitter and smoke system as they were and sets the rest.

#include "engine/core/value.h"
#include "src/combat/projectiles/lob_arc.h"

namespace skirmada {

class o_demongoat_fireball : public o_lobbed_projectile {
 public:
  double yscale_flip_cooldown = 0;
  // The smoke trail as made: [tracked system, particle type].
  engine::Value smoke_trail = -1;

  void on_create() override;
  // Height, landing, gravity, ground motion, angle along the drawn path, depth, smoke.
  void on_step() override;
  // A finished ball returns to its pool.
  void on_end_step() override;
  // Flicker, flips and the sprite.
  void on_draw() override;
  // Frees the emitter after 8 seconds and gives the smoke a second to fade.
  void on_clean_up() override;

  // The burst; nothing once finished.
  void demongoat_fireball_burst();
};

engine::Value o_demongoat_fireball_register();
engine::Value o_demongoat_fireball_object();

}  // namespace skirmada
