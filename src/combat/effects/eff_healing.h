#pragma once
// The healing effect on a fighter, listed per fighter in INSTANCE_HEALING_EFFECTS, pooled under
// "healing": three copies of a sprite (one centred, one to each side) pop up around the upper
// body and rise on the slowed battle clock, in front of the fighter, until all three have
// finished or the fighter is gone; then it clears its finished flag, returns to its pool and
// leaves its fighter's list (the fighter's key stays, possibly with an empty list).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_healing : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;
  engine::Value color = 16777215;
  engine::Value sprite = -1;  // what the visuals draw
  // Three visual records (centre, left, right): scale, x_offset, timer, lifetime,
  // y_offset_start, y_offset_target; drawn once when the instance is made, kept across reuses.
  engine::Value healing_visuals;
  engine::Value all_timers_completed = false;
  engine::Value _eff_healing_reset;  // method: restarts the effect for reuse

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // The body of _eff_healing_reset.
  void reset();
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_healing_register();
// The registered object.
engine::Value eff_healing_object();

}  // namespace skirmada
