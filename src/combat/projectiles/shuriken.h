#pragma once
// o_shuriken: the ninja's thrown star, pooled under "shuriken". It homes on one enemy at its own
// ground speed with no turn limit, easing its height towards the enemy's mid-height on the UI
// clock; it strikes when its ground point comes strictly inside the enemy's radius, for the
// caster's `shuriken_damage` share of `damage_realtime` (never a direct attack), then bounces to
// the nearest of five random picks of the living enemies that is not the enemy just struck. The
// flight ends when its strikes are spent, no other enemy is found, or the caster or the target
// instance is gone; the end step then returns it to its pool.
//
// Create runs once in an instance's life: the speed and spin it draws stay with the instance
// through every reuse. The thrower (ninja_throw_shurikens) sets every per-flight field.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_shuriken : public engine::Instance {
 public:
  engine::Value caster = -4;
  double timer = 0;
  double z = 100;
  double rotation = 0;
  double orientation = 0;
  double fly_speed = 5000;
  double spin_speed = 0;
  double num_enemies = 2;
  bool finished = false;
  engine::Value target = -4;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;

 private:
  void strike();
};

engine::Value o_shuriken_register();
engine::Value o_shuriken_object();

}  // namespace skirmada
