#pragma once
// The Divine Pulse's two sights, pooled: the ring that spreads over the ground from the pulse's
// centre to final_scale (the ring sprite at scale 1 spans the cleric's base heal range) and the
// flash on the casting cleric's body. Both run on the slowed battle clock and go back to their
// pools when their lifetime is over.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_cleric_pulse : public engine::Instance {
 public:
  double final_scale = 1;
  double lifetime = 0.4;
  double timer = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

class eff_cleric_body_pulse : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  double lifetime = 0.3;
  double timer = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// A ring at (x, y) spreading to final_scale; a body flash on the fighter.
eff_cleric_pulse* eff_cleric_pulse_create(double x, double y);
eff_cleric_body_pulse* eff_cleric_body_pulse_create(const engine::Value& target);

engine::Value eff_cleric_pulse_register();
engine::Value eff_cleric_pulse_object();
engine::Value eff_cleric_body_pulse_register();
engine::Value eff_cleric_body_pulse_object();

}  // namespace skirmada
