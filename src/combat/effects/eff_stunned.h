#pragma once
// The stun stars over a fighter, tied to it through the fighter's stun_instance, pooled under
// "stuns": two stars circle the top of the fighter's head on a flattened ellipse, the nearer one
// larger and drawn in front. They grow in over 0.15 s, follow the head while the fighter exists,
// is stunned and has health above 0, then shrink in place over 0.1 s and return to their pool.
// The star records and a priority queue are made once per instance and kept across reuses; the
// draw orders the stars by their y itself, as the queue would.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_stunned : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;
  engine::Value finished = false;
  engine::Value finish_time = 0;
  engine::Value radius = 100;
  engine::Value scale = 1;
  engine::Value draw_priority = -1;  // ds priority queue, destroyed in clean-up
  engine::Value num_stars = 2;
  // One record per star: angle (degrees), scale, x and y of the current frame.
  engine::Value stars;
  engine::Value _eff_stun_reset;  // method: restarts the effect for reuse

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  void on_clean_up() override;
  // The body of _eff_stun_reset: timer, finish_time and finished only.
  void reset();
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_stunned_register();
// The registered object.
engine::Value eff_stunned_object();

}  // namespace skirmada
