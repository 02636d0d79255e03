#pragma once
// The parent of the battle's buff displays. The buff system creates a display per fighter and
// buff id, then gives it buff_id and instance_target (so the creation code never sees them).
// The base keeps the display on its fighter: under its feet at the ground layer's depth when
// underfoot, otherwise raised with the fighter's height and body offset, just in front of it.
// It destroys the display once the fighter's instance is gone, and draws nothing of its own.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_buff_effect : public engine::Instance {
 public:
  engine::Value buff_id;
  engine::Value instance_target = engine::noone;
  engine::Value underfoot = false;

  // The two fields the buff system fills in, not under foot, and the depth of the depth table
  // (99995 for this object and its children).
  void on_create() override;
  void on_end_step() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_buff_effect_register();
// The registered object; the engine's error before o_buff_effect_register has run.
engine::Value o_buff_effect_object();

}  // namespace skirmada
