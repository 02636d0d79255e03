#pragma once
// The force-field bubble around a fighter, pooled under "ffield": at most one per fighter, filed
// in INSTANCE_FORCEFIELDS under the fighter's id while it shows. It follows the fighter, pops in,
// shimmers for its three seconds and fades; it ends early when the fighter goes.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_forcefield : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  double timer = 0;
  double maxtime = 3;

  void on_end_step() override;
  void on_draw() override;
};

// Shows the bubble around the fighter instance; nothing when he already has one or is gone.
void eff_spawn_forcefield(const engine::Value& fighter);

engine::Value eff_forcefield_register();
engine::Value eff_forcefield_object();

}  // namespace skirmada
