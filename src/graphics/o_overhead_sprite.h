#pragma once
// A sprite shown above a fighter for a short time, pooled under "oh_spr": it stays just in front
// of its fighter, bobbing 100 pixels above the fighter's head with its scale and colour, until its
// timer on the UI clock reaches maxtime or the fighter is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_overhead_sprite : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value maxtime = 0.8;  // seconds, positive
  engine::Value timer = 0;
  engine::Value color = 16777215;
  engine::Value scale = 1;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

engine::Value o_overhead_sprite_register();
engine::Value o_overhead_sprite_object();

}  // namespace skirmada
