#pragma once
// The sips left in an explorer's canteen, as a ring of canteen icons turning under the
// explorer's feet once in 6 s (from a random angle), drawn additively and flattened by the
// arena's ratio, just over the other ground-level buff displays. Nothing shows while the explorer
// is down or its canteen is empty; the display ends with the explorer's instance. The explorer's
// battle set-up makes it and then gives it instance_target.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_explorer_sips : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;
  engine::Value underfoot = true;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_explorer_sips_register();
// The registered object.
engine::Value eff_explorer_sips_object();

}  // namespace skirmada
