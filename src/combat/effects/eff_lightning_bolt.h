#pragma once
// A lightning bolt standing on one fighter: it follows its instance_target, keeps the fighter lit
// up, and destroys itself once that fighter no longer exists. The engine draws its sprite.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_lightning_bolt : public engine::Instance {
 public:
  engine::Value instance_target = -4;

  // The bolt sprite, animated.
  void on_create() override;
  // Follows the target (its feet, drawn just in front of it) and lights it up.
  void on_step() override;
};

engine::Value eff_lightning_bolt_register();
engine::Value eff_lightning_bolt_object();

}  // namespace skirmada
