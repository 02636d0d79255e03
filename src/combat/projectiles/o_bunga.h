#pragma once
// o_bunga: the rock of the cave dude's Bunga. Thrown from its caster, it arcs under gravity while
// its ground point runs along the straight line from the throw point to where its target stands
// now (so it follows a moving target), and strikes when it comes down: a hit on the target with
// the club sound and impact, a burst of rock chips, and, for a cave caster with the Thagomizer,
// a share of its damage split among up to five foes around the landing point. A target gone in
// flight leaves it flying straight on; a caster gone ends it at once, without effects. Either
// way it parks in the pool "i_bunga" in the frame it ends.
//
// It runs on the slowed battle clock. A pooled bunga keeps its spin and shadow radius; the
// thrower sets everything else.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_bunga : public engine::Instance {
 public:
  engine::Value caster = -4;
  engine::Value instance_target = -4;
  double z = 100;
  double z_speed = 0;
  double xstart = 0, ystart = 0;
  double percent_traveled = 0;
  double percent_per_second = 0;
  double move_direction = 0;
  double move_speed = 0;
  double damage_amount = 0;
  engine::Value relic_id;  // undefined: thrown by the ability itself
  double scale_modifier = 1;
  double radius = 80;
  double rotation = 0;
  double spin_speed = 0;
  bool finished = false;
  // The thrower's aim point and flight time, kept for its own use.
  double x_target = 0, y_target = 0, flight_time = 0;

  void on_create() override;
  // Caster check, gravity, height, then the flight or the strike.
  void on_step() override;
  void on_end_step() override;
  // Spin and the sprite, drawn `radius` above its height.
  void on_draw() override;

  // The strike; nothing once finished.
  void _bunga_hit_target();
};

engine::Value o_bunga_register();
engine::Value o_bunga_object();

}  // namespace skirmada
