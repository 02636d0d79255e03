#pragma once
// o_fireball: the wizard's Fireball. Launched from the caster's mid-body towards the ground point
// where its target stood at the cast, it rises on a ballistic arc whose shape depends only on its
// start height and a random upward speed, and bursts where it comes down: camera shake, an
// orange explosion, its sound, and area damage to the caster's foes around the landing point
// (at most 10 of them), credited to the Fireball. The Lava Pendant may send it on to a new random
// foe, the Ember Staff buffs the caster, the Arcane Monocle every dude caught in the blast. A
// landing that does not bounce parks it in the pool "fireballs".
//
// It runs on the slowed battle clock: it stands still while the battle is paused and never
// lands then. A pooled fireball keeps every field of its last flight (its wobble phase, flip,
// angle and emitter among them); the launcher sets the rest. Its four particle systems (smoke
// trail, flecks and two of speed lines) are made in its create event, reused by every flight,
// advanced by the particle master and destroyed by its clean-up.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_fireball : public engine::Instance {
 public:
  double z = 0;
  double z_speed = 0;
  double move_direction = 0;
  double move_speed = 0;
  double radius = 100;
  double damage = 1;
  engine::Value caster_instance = -4;
  engine::Value emitter = -1;
  double rotation = 0;
  double yscale = 1;
  double timer = 0;
  double yscale_flip_cooldown = 0;
  bool finished = false;
  // Tracked particle systems and types of the trail and the landing bursts; -1 while unmade.
  engine::Value smoke_trail = -1, smoke_trail_ps = -1, smoke_trail_pt = -1;
  engine::Value flecks_ps = -1, flecks_pt = -1;
  engine::Value lines_ps = -1, lines_ps2 = -1, lines_pt = -1;

  void on_create() override;
  // Height, landing, gravity, ground motion, angle, depth, trail.
  void on_step() override;
  void on_end_step() override;
  // Wobble, flips and the sprite.
  void on_draw() override;
  // Frees the emitter after 8 seconds and gives every particle system made a second to finish.
  void on_clean_up() override;

  // A new arc from the present ground point and height that comes down on (tx, ty).
  void _fireball_fly_towards_target(double tx, double ty);
  // The landing; nothing once finished.
  void fireball_burst();
  // The trail's smoke and the landing's two bursts: made once, in the create event, and reused
  // by every flight; the master advances them at the battle's speed.
  void make_particle_systems();
  // 30 burning flecks thrown up from the ground point, none while the battle stands still.
  void flecks_particle_burst();
  // Speed lines every 8 to 18 degrees around the circle: the upper half in front of the fighters
  // nearby, the lower half behind them.
  void lines_particle_burst();
  // The size factor of the wobble at `timer`, before the per-frame jitter.
  double wobble_scale() const;
};

engine::Value o_fireball_register();
engine::Value o_fireball_object();

}  // namespace skirmada
