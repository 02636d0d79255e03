#pragma once
// An explosion, pooled under "explosions": it steps through its five frames (1, 1, 2, 2 and 2
// twenty-fourths of a second) on the slowed battle clock while the game runs, at most one frame a
// step, and after the last returns to its pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_explosion : public engine::Instance {
 public:
  engine::Value z = 0;
  engine::Value timer = 0;
  engine::Value frame_timer = 0;
  engine::Value color = 852463;  // red 239, green 1, blue 13
  engine::Value scale = 1;
  engine::Value frame_durations;  // seconds of each frame
  engine::Value rotation = 0;
  engine::Value xscale = 1;
  engine::Value frame = 0;

  void on_create() override;
  void on_end_step() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_explosion_register();
// The registered object.
engine::Value eff_explosion_object();

}  // namespace skirmada
