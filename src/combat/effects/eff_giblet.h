#pragma once
// A giblet thrown from a bursting fighter, pooled under "giblets": it flies on the slowed battle
// clock under gravity and, on each landing, bounces (an even chance, at most three times, keeping
// 90 % of its rise and 60 % of its speed) or bursts (`explode`): one giblet fewer in NUM_GIBLETS,
// and back to its pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_giblet : public engine::Instance {
 public:
  engine::Value z = 0;  // height above the ground
  engine::Value z_speed = 0;
  engine::Value scale = 1;
  engine::Value knock_speed = 0;
  engine::Value knock_direction = 0;
  engine::Value rotation = 0;
  engine::Value radius = 60;
  engine::Value rotation_speed = 0;  // degrees per second
  engine::Value bounces = 0;

  void on_create() override;
  void on_end_step() override;
  // Bursts where it lies: one giblet fewer, back to its pool.
  void explode();
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_giblet_register();
// The registered object.
engine::Value eff_giblet_object();

}  // namespace skirmada
