#pragma once
// The Divine Pulse's two sights: the ring on the ground around the pulse's centre, popping out
// to the cleric type's heal range (its creator widens final_scale by the pulse's range
// multiplier) and gone after 0.35 seconds, and the flash on the casting cleric's body.
//
// The body flash is drawn additively where the cleric's body is drawn, at its vertical drawing
// scale (never mirrored; a mirrored cleric turns it the other way): it springs from 0.8 to full
// size over its first fifth, holds, and falls to nothing over its last tenth. It lasts 0.35
// seconds of the UI clock, so slow motion does not lengthen it, just behind the cleric, and
// destroys itself then or as soon as the cleric is gone. Each cast makes one of its own.

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/combat/effects/eff_ground_ring.h"

namespace skirmada {

class eff_cleric_pulse : public eff_ground_ring {
 public:
  void on_create() override;
};

class eff_cleric_body_pulse : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  double lifetime = 0.35;
  double timer = 0;  // seconds shown, on the UI clock

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// A new ring at (x, y); a new body flash at the fighter, following it.
eff_cleric_pulse* eff_cleric_pulse_create(double x, double y);
eff_cleric_body_pulse* eff_cleric_body_pulse_create(const engine::Value& target);

engine::Value eff_cleric_pulse_register();
engine::Value eff_cleric_pulse_object();
engine::Value eff_cleric_body_pulse_register();
engine::Value eff_cleric_body_pulse_object();

}  // namespace skirmada
