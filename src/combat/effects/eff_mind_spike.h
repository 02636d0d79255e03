#pragma once
// The mind-spike mark on a fighter, one per fighter through MIND_SPIKE_SPRITES, pooled under
// "mspike". It sits just behind its fighter (a dude) or in front of it (an enemy), its depth
// taken in the end step, until its timer, on the slowed battle clock, reaches maxtime (tested in
// its step) or the fighter is gone; then it leaves the record and returns to its pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_mind_spike : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value maxtime = 0.25;
  engine::Value timer = 0;
  engine::Value team = 0;  // the team of its fighter

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_mind_spike_register();
// The registered object.
engine::Value eff_mind_spike_object();

}  // namespace skirmada
