#pragma once
// The taunt mark over a fighter, one per fighter through INSTANCE_TAUNT_EFFECTS, pooled under
// "taunts": the taunter's look or the taunted look, bobbing 80 px above the head. It pops in
// elastically, holds, shrinks away over its last 0.1 s, and stays in front of its fighter until
// its timer, on the slowed battle clock and advanced in the draw, reaches maxtime or the fighter
// is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_taunt : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value maxtime = 0.8;
  engine::Value timer = 0;
  engine::Value color = 16777215;
  engine::Value scale = 0.8;
  engine::Value taunting = true;  // the taunter's look; false: the taunted look
  // sprite_index: the taunter or taunted mark, set by the spawner

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_taunt_register();
// The registered object.
engine::Value eff_taunt_object();

}  // namespace skirmada
