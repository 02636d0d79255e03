#pragma once
// The Blessing's glow: the effect object of the "bless" buff, placed on the blessed fighter by
// the buff system (which sets instance_target). It stands on the fighter, just in front of it,
// drawing the bless sprite sized to bless_radius, and goes when the fighter does.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_bless : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value bless_radius = 75;  // the glow's reach around the fighter's middle

  void on_create() override;
  void on_end_step() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_bless_register();
// The registered object.
engine::Value eff_bless_object();

}  // namespace skirmada
