#pragma once
// o_laser_grenade: the grenade an Orbital Strike throws with Blaze of Glory, pooled under
// "laser_grenade". It flies from the impact point, scaling in over its first 0.15 s, bounces
// three times (keeping 60 % of its vertical and ground speed each time) and stops on its fourth
// touch of the ground; then its timed states run on the slowed battle clock: 0 flight, 1 rest
// (0.2 s), 2 open with a jolt (0.25 s), 3 firing (0.25 s; on entry its caster fires the relic's
// laser bolts from it, and a flash shows for 0.15 s), 4 closed again with a jolt (0.2 s), 5
// shrinking (0.1 s), 6 done: its End Step then resets the machine and returns it to the pool.
// The body is drawn standing on its ground point, jittered while a jolt lasts.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_laser_grenade : public engine::Instance {
 public:
  double z = 0;
  double z_speed = 0;
  double move_speed = 0;
  double move_direction = 0;
  double bounces = 0;
  engine::Value caster = engine::noone;
  double radius = 58;
  double height_closed = 116;
  double height_open = 148;
  double height = 116;
  double visual_scale_modifier = 1;
  double subimage = 0;
  double shake = 0;
  engine::Value states;  // StateManager

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
};

engine::Value o_laser_grenade_register();
engine::Value o_laser_grenade_object();

}  // namespace skirmada
