#pragma once
// The force-field flash on a fighter, one per fighter through INSTANCE_FORCEFIELDS, pooled under
// "ffield": its frame animation plays once over maxtime seconds of the slowed battle clock,
// added onto the middle of the fighter's body at the fighter's vertical drawing scale, just in
// front of it. A second raise while it shows leaves it running.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_forcefield : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value maxtime = 0.3;
  engine::Value timer = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Shows the flash on the fighter unless one already shows there.
void eff_spawn_forcefield(const engine::Value& fighter);

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_forcefield_register();
// The registered object.
engine::Value eff_forcefield_object();

}  // namespace skirmada
