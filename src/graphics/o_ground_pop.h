#pragma once
// The ground pop: a sprite that pops out of the ground at a point (growing from half its size
// with an elastic overshoot over half a second), holds for a second, sinks away over a quarter
// second and destroys itself. Its timing runs on slow-motion-scaled seconds and only while it is
// drawn. It sits in the depth table behind the buff effects and in front of the shadows.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ground_pop : public engine::Instance {
 public:
  engine::Value scale = 1;
  // Depth from the depth table (99997), scale 1, the state machine at state 0 with the times
  // [0.5, 1, 0.25, 1].
  void on_create() override;
  // Advances the state machine, then draws the sprite at (x, y) at the state's scale; the draw
  // that reaches state 3 destroys the instance instead.
  void on_draw() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_ground_pop_register();
// The registered object; the engine's error before o_ground_pop_register has run.
engine::Value o_ground_pop_object();

// A ground pop of the sprite at (x, y), at the scale (1 when undefined).
void eff_spawn_ground_pop(const engine::Value& x, const engine::Value& y,
                          const engine::Value& sprite,
                          const engine::Value& scale = engine::undefined);

}  // namespace skirmada
