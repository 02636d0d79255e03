#pragma once
// An explosion, pooled under "explosions": it steps through its five frames (1, 1, 2, 2 and 2
// twenty-fourths of a second) on the slowed battle clock while the game runs, at most one frame a
// step, and after the last returns to its pool. From the start of its third frame to the end of
// its last it grows from its scale to 1.2 times it. It is drawn as an untinted base and a layer
// tinted with its colour, both showing the same frame.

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
  engine::Value frame_end_times;  // seconds from the start at which each frame ends
  engine::Value frame_durations;  // seconds of each frame
  engine::Value rotation = 0;
  engine::Value xscale = 1;
  engine::Value frame = 0;
  engine::Value scale_modifier_end = 1.2;
  engine::Value scale_modifier_start_time = 0;
  engine::Value scale_modifier_end_time = 0;
  // The tint layer's sprite, looked up once in the create event.
  engine::Value tint_sprite = -1;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // The size factor drawn now: scale times the growth reached at timer.
  double drawn_scale() const;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_explosion_register();
// The registered object.
engine::Value eff_explosion_object();

}  // namespace skirmada
