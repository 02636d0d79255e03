#pragma once
// A still copy of a fighter's body, made (not pooled) by eff_spawn_combatant_body.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_combatant_body : public engine::Instance {
 public:
  engine::Value combatant_id;

  void on_create() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_combatant_body_register();
// The registered object.
engine::Value eff_combatant_body_object();

}  // namespace skirmada
