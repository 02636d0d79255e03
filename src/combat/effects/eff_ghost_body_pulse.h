#pragma once
// A pulse drawn on a fighter's body, pooled under "i_gbp": it sits just behind its fighter
// until its timer, on the slowed battle clock, reaches lifetime or the fighter is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_ghost_body_pulse : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value lifetime = 0.4;
  engine::Value timer = 0;
  engine::Value color = 16777215;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_ghost_body_pulse_register();
// The registered object.
engine::Value eff_ghost_body_pulse_object();

}  // namespace skirmada
