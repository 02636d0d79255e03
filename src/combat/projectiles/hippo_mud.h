#pragma once
// o_hippo_mud: a ball of mud that a mudslinging creature throws at a dude. It flies a ballistic
// arc, spinning a turn a second, to the ground point where its target stood at the throw, and
// bursts there: a camera shake, a mud-coloured explosion, a splat, and the Mudslinger buff on
// every conscious, hittable dude within 300 of the landing point (measured to the dude's edge)
// while its thrower still exists. A burst ball parks in the pool "dg_mug" and the next throw takes
// it back with its emitter, angle and colour as they were.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_hippo_mud : public engine::Instance {
 public:
  double z = 0;
  double z_speed = 0;
  double move_direction = 0;
  double move_speed = 0;
  engine::Value caster_instance = -4;
  engine::Value emitter = -1;
  double rotation = 0;
  double color = 3032920;  // red 88, green 71, blue 46
  bool finished = false;

  void on_create() override;
  // Height (never below 0), the landing, gravity, ground motion, spin and depth.
  void on_step() override;
  // A finished ball returns to its pool.
  void on_end_step() override;
  void on_draw() override;
  // Frees the emitter after 8 seconds.
  void on_clean_up() override;

  // The burst; nothing once finished.
  void mud_burst();
};

engine::Value o_hippo_mud_register();
engine::Value o_hippo_mud_object();

}  // namespace skirmada
