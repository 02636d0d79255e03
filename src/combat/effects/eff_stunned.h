#pragma once
// The stun stars over a fighter, tied to it through the fighter's stun_instance, pooled under
// "stuns": they stay over the fighter while it exists, has stun time left and health above 0,
// then finish and return to their pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_stunned : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value maxtime = 0.6;
  engine::Value timer = 0;
  engine::Value color = 16777215;
  engine::Value scale = 1;
  engine::Value radius = 100;
  engine::Value finished = false;
  engine::Value _eff_stun_reset;  // method: restarts the effect for reuse

  void on_create() override;
  void on_end_step() override;
  // The body of _eff_stun_reset.
  void reset();
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_stunned_register();
// The registered object.
engine::Value eff_stunned_object();

}  // namespace skirmada
