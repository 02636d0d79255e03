#pragma once
// A giblet thrown from a bursting fighter, pooled under "giblets": it flies on the slowed battle
// clock under gravity, spinning, and on each landing bounces (an even chance, at most three
// times, keeping 90 % of its rise and 60 % of its speed) or bursts (`explode`): a blood decal, a
// small flesh sound on its own emitter, one giblet fewer in NUM_GIBLETS, and back to its pool.
// With gore off it shows the bloodless pieces.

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
  engine::Value emitter = -1;  // where its landing sound plays; kept across runs

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // Lets its emitter go 5 s later, so that a landing sound is not cut.
  void on_clean_up() override;
  // Bursts where it lies: decal, sound, one giblet fewer, back to its pool.
  void explode();
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_giblet_register();
// The registered object.
engine::Value eff_giblet_object();

}  // namespace skirmada
