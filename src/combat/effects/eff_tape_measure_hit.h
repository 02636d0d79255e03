#pragma once
// A short hit flash, pooled under "tape_measure_fx": its sprite grows to 1.3 times its size in
// `maxtime` (0.1) seconds at (x, y - z), turned by a random rotation, kept just in front of the
// instance it marks while that exists, and then returns to its pool. Whoever takes one sets the
// sprite, x, y, z, timer and instance_target, since a pooled flash keeps its old values.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_tape_measure_hit : public engine::Instance {
 public:
  double timer = 0;
  double maxtime = 0.1;
  double z = 30;
  double rotation = 0;
  engine::Value instance_target = engine::noone;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

engine::Value eff_tape_measure_hit_register();
engine::Value eff_tape_measure_hit_object();

}  // namespace skirmada
