#pragma once
// The impact of a hit: a sprite that pops up over a fighter and shrinks away within its life
// time, pooled under "hit_fx". It counts gameplay seconds in its draw event, keeps one step in
// front of its fighter while that exists, and at the end of its time leaves NUM_HIT_INSTANCES
// and goes back to its pool. An impact that goes away with the room without having ended leaves
// the count in its clean-up event instead, so each impact leaves it exactly once.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_impact : public engine::Instance {
 public:
  double timer = 0;
  double maxtime = 0.25;
  double scale = 1;
  double z = 30;
  double rotation = 0;
  engine::Value instance_target = engine::noone;
  // Whether the impact is shown and still counted in NUM_HIT_INSTANCES.
  bool counted = false;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  void on_clean_up() override;
};

engine::Value eff_impact_register();
engine::Value eff_impact_object();

}  // namespace skirmada
